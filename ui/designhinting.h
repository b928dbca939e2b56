#ifndef UI_DESIGNHINTING_H
#define UI_DESIGNHINTING_H

#include <QFont>

// How the window's fonts are hinted: on Linux the light hinting Debian's fontconfig gives,
// also where Qt reads no fontconfig, so that the portable build draws the window as the
// package does; Windows keeps its own rendering.
QFont::HintingPreference designHinting();

#endif // UI_DESIGNHINTING_H
