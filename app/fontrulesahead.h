#ifndef APP_FONTRULESAHEAD_H
#define APP_FONTRULESAHEAD_H

#include <thread>

// The system's font rules (fontconfig's configuration, some sixty files on a desktop), read on
// a thread of their own while Qt opens the display, instead of when the window first asks for
// a font: reading them is a third of the instructions the program spends before its first
// frame, and opening the display mostly waits on the X server. Qt's own reading then finds
// them read. Where Qt reads no font rules (Windows, the portable Linux executable), there is
// nothing to read.
class FontRulesAhead
{
public:
    // Starts reading. Made once the program has set its environment, before Qt starts.
    FontRulesAhead();
    ~FontRulesAhead();

    FontRulesAhead(const FontRulesAhead &) = delete;
    FontRulesAhead &operator=(const FontRulesAhead &) = delete;

    // Returns once the rules are read; the window may ask for fonts from then on.
    void wait();

private:
    std::thread m_reader;
};

#endif // APP_FONTRULESAHEAD_H
