#ifndef APP_BROUGHTFONTSUSE_H
#define APP_BROUGHTFONTSUSE_H

#include "support/broughtfonts.h"

// How this build uses the fonts it brings: beside the system's where Qt reads them (the
// package, Windows), alone where it reads none (the portable Linux executable).
BroughtFonts::Use broughtFontsUse();

#endif // APP_BROUGHTFONTSUSE_H
