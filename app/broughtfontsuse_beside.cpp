/*
 * Answers for builds where Qt reads the system's fonts too.
 */
#include "app/broughtfontsuse.h"

BroughtFonts::Use broughtFontsUse()
{
    return BroughtFonts::Use::BesideTheSystems;
}
