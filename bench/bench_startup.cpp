// Start-up time and peak memory of programs side by side, interleaved, in one X server:
// the time from exec to the first frame painted, seen as the first damage to the screen
// after the program's window is mapped, and the peak resident memory of the process.
// With --cold-font-cache each start finds fontconfig's cache empty, as the first start after
// booting or after a font was installed does.
//   usage: bench_startup [--rounds N] [--cold-font-cache] program...   (run in an X server
//   without a window manager, e.g. under xvfb-run)

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run
{
    double milliseconds = 0;
    long peakKilobytes = 0;
};

class Screen
{
public:
    Screen()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            std::fprintf(stderr, "no X server\n");
            std::exit(2);
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
        const xcb_query_extension_reply_t *damage
            = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present) {
            std::fprintf(stderr, "the X server has no DAMAGE extension\n");
            std::exit(2);
        }
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_connection,
                                            xcb_damage_query_version(m_connection, 1, 1), nullptr));
        m_damage = xcb_generate_id(m_connection);
        xcb_damage_create(m_connection, m_damage, m_root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(m_connection);
    }
    ~Screen() { xcb_disconnect(m_connection); }

    // Forgets what was drawn so far, and the events about it, once the server is idle.
    void forgetDamage()
    {
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        xcb_damage_subtract(m_connection, m_damage, XCB_NONE, XCB_NONE);
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            free(event);
    }

    // Blocks until a window is mapped and the screen is then drawn on.
    Clock::time_point waitForFirstFrame()
    {
        bool mapped = false;
        while (xcb_generic_event_t *event = xcb_wait_for_event(m_connection)) {
            const int type = event->response_type & 0x7f;
            free(event);
            if (type == XCB_MAP_NOTIFY && !mapped) {
                // From here on, any drawing is the program's first frame; a notice of it may
                // already be queued, so only the region is reset, not the queue.
                mapped = true;
                xcb_damage_subtract(m_connection, m_damage, XCB_NONE, XCB_NONE);
                xcb_flush(m_connection);
            } else if (type == m_damageEvent && mapped) {
                return Clock::now();
            }
        }
        std::fprintf(stderr, "lost the X server\n");
        std::exit(2);
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    xcb_damage_damage_t m_damage;
    int m_damageEvent;
};

// The system's fonts and rules, with a cache directory of its own that starts empty, for the
// next program started.
class ColdFontCache
{
public:
    ColdFontCache()
    {
        char folder[] = "/tmp/bench_startup.XXXXXX";
        if (!mkdtemp(folder)) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        m_folder = folder;
        const std::string config = m_folder + "/fonts.conf";
        std::FILE *file = std::fopen(config.c_str(), "w");
        std::fprintf(
            file,
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
            "<fontconfig>\n  <dir>/usr/share/fonts</dir>\n"
            "  <dir>/usr/local/share/fonts</dir>\n  <cachedir>%s/cache</cachedir>\n"
            "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n",
            m_folder.c_str());
        std::fclose(file);
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
    }
    ~ColdFontCache() { std::filesystem::remove_all(m_folder); }

private:
    std::string m_folder;
};

Run measure(Screen &screen, const char *program, bool coldFontCache)
{
    const std::unique_ptr<ColdFontCache> fontCache(coldFontCache ? new ColdFontCache : nullptr);
    screen.forgetDamage();
    char *arguments[] = {const_cast<char *>(program), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0) {
        std::perror(program);
        std::exit(2);
    }
    const Clock::time_point painted = screen.waitForFirstFrame();
    // Let it settle, as a user would see it, before reading its memory.
    usleep(300'000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    // The closed window's area is redrawn by the server; let that pass.
    usleep(50'000);
    return {std::chrono::duration<double, std::milli>(painted - start).count(), usage.ru_maxrss};
}

template<typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 20;
    bool coldFontCache = false;
    std::vector<const char *> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--cold-font-cache") == 0)
            coldFontCache = true;
        else
            programs.push_back(argv[i]);
    }
    if (programs.empty()) {
        std::fprintf(stderr, "usage: %s [--rounds N] [--cold-font-cache] program...\n", argv[0]);
        return 2;
    }

    Screen screen;
    std::vector<std::vector<Run>> runs(programs.size());
    for (const char *program : programs)
        measure(screen, program, coldFontCache); // warm the file cache; not counted
    for (int round = 0; round < rounds; ++round) {
        // Alternate the order so neither program always runs right after the other.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t index = round % 2 ? programs.size() - 1 - k : k;
            runs[index].push_back(measure(screen, programs[index], coldFontCache));
        }
    }

    // A desktop has a session bus, whose accessibility bridge every Qt program connects to.
    std::printf("%s\n",
                std::getenv("DBUS_SESSION_BUS_ADDRESS")
                    ? "On a session bus (DBUS_SESSION_BUS_ADDRESS is set)"
                    : "Without a session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
    std::vector<double> times;
    std::vector<double> fastest;
    std::vector<long> memory;
    for (std::size_t index = 0; index < programs.size(); ++index) {
        std::vector<double> milliseconds;
        std::vector<long> kilobytes;
        for (const Run &run : runs[index]) {
            milliseconds.push_back(run.milliseconds);
            kilobytes.push_back(run.peakKilobytes);
        }
        times.push_back(median(milliseconds));
        fastest.push_back(*std::min_element(milliseconds.begin(), milliseconds.end()));
        memory.push_back(median(kilobytes));
        std::printf("%-44s first frame %6.1f ms (min %6.1f)   peak memory %6.1f MB   "
                    "(median of %d)\n",
                    programs[index], times.back(), fastest.back(), memory.back() / 1024.0, rounds);
    }
    for (std::size_t index = 1; index < programs.size(); ++index)
        std::printf("%s / %s: time %.2fx (min %.2fx), memory %.2fx\n", programs[index], programs[0],
                    times[index] / times[0], fastest[index] / fastest[0],
                    double(memory[index]) / memory[0]);
    return 0;
}
