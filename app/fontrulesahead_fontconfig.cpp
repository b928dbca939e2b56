#include "app/fontrulesahead.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <system_error>

namespace {

// Qt takes these out of the environment as it opens the display. Reading the environment on
// another thread meanwhile would race with that, and could miss a variable the rules depend
// on (HOME, XDG_CONFIG_HOME): with them set, the rules are read when the window asks.
bool platformChangesTheEnvironment()
{
    return std::getenv("DESKTOP_STARTUP_ID") || std::getenv("XDG_ACTIVATION_TOKEN");
}

} // namespace

FontRulesAhead::FontRulesAhead()
{
    if (platformChangesTheEnvironment())
        return;
    try {
        // fontconfig keeps its rules for all threads; Qt's own FcInit finds them read.
        m_reader = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to be had: Qt reads the rules when the window asks, as it would anyway.
    }
}

FontRulesAhead::~FontRulesAhead()
{
    wait();
}

void FontRulesAhead::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}
