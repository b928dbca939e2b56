#ifndef SUPPORT_BROUGHTFONTS_H
#define SUPPORT_BROUGHTFONTS_H

#include <QString>

// The fonts the program brings: the design's, where the system lacks them, and where Qt
// reads none of the system's fonts, a face for the scripts that a pasted text may hold.
namespace BroughtFonts {

enum class Use {
    BesideTheSystems, // Qt falls back on the system's fonts, which decide what is drawn.
    Alone, // Qt knows no other fonts: a character none of these has shows as an empty box.
};

// Registers every font file in the folder with Qt.
void registerFolder(const QString &folder, Use use);

// Whether the fonts registered are all that Qt knows.
bool areUsedAlone();

// False only where the fonts registered are used alone and none of them has the character.
// Always true until the application has started.
bool canDraw(char32_t character);

} // namespace BroughtFonts

#endif // SUPPORT_BROUGHTFONTS_H
