#ifndef CONTROLS_BROUGHTFONTS_H
#define CONTROLS_BROUGHTFONTS_H

#include <QString>

// The fonts the program brings: the design's, where the system lacks them, and where Qt
// reads none of the system's fonts, a face for the scripts that a pasted text may hold.
namespace BroughtFonts {

// Registers every font file in the folder with Qt.
void registerFolder(const QString &folder);

// False only where the fonts registered here are all that Qt knows and none of them has the
// character, which would then show as an empty box. Decided on the first call once the
// application has started; before that, always true.
bool canDraw(char32_t character);

} // namespace BroughtFonts

#endif // CONTROLS_BROUGHTFONTS_H
