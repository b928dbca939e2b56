// Preloaded into a program, ends it right after its first frame reaches the X server, so that
// callgrind counts the instructions from exec to the first frame and nothing after.

#include <xcb/xcb.h>

#include <dlfcn.h>
#include <unistd.h>

namespace {

template<typename Function> Function real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

[[noreturn]] void endAfterFirstFrame(xcb_connection_t *connection)
{
    xcb_flush(connection);
    _exit(0);
}

} // namespace

// Qt's backing store sends its frames through shared memory where the server offers it.
extern "C" xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t *c, uint32_t drawable, uint32_t gc,
                                               uint16_t total_width, uint16_t total_height,
                                               uint16_t src_x, uint16_t src_y, uint16_t src_width,
                                               uint16_t src_height, int16_t dst_x, int16_t dst_y,
                                               uint8_t depth, uint8_t format, uint8_t send_event,
                                               uint32_t shmseg, uint32_t offset)
{
    using PutImage = decltype(&xcb_shm_put_image);
    static const PutImage putImage = real<PutImage>("xcb_shm_put_image");
    putImage(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x,
             dst_y, depth, format, send_event, shmseg, offset);
    endAfterFirstFrame(c);
}

extern "C" xcb_void_cookie_t xcb_put_image(xcb_connection_t *c, uint8_t format,
                                           xcb_drawable_t drawable, xcb_gcontext_t gc,
                                           uint16_t width, uint16_t height, int16_t dst_x,
                                           int16_t dst_y, uint8_t left_pad, uint8_t depth,
                                           uint32_t data_len, const uint8_t *data)
{
    using PutImage = decltype(&xcb_put_image);
    static const PutImage putImage = real<PutImage>("xcb_put_image");
    putImage(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
    endAfterFirstFrame(c);
}
