/*
 * Gives designFont() Qt's default preference, leaving hinting to the platform's font rendering.
 */
#include "ui/designhinting.h"

QFont::HintingPreference designHinting()
{
    return QFont::PreferDefaultHinting;
}
