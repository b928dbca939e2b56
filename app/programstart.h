#ifndef APP_PROGRAMSTART_H
#define APP_PROGRAMSTART_H

#include <QByteArray>

// What the application object is made from, set up before Qt starts: an argument list that
// holds only the program's name, since the program reads no option, Qt's own included; and,
// while Qt opens the display, a watch on its messages, so that a display that cannot be
// opened ends the program with one clear line and exit code 1 instead of an abort.
class ProgramStart
{
public:
    explicit ProgramStart(const char *programName);
    ~ProgramStart();

    // Qt has started: its held-back messages go out as usual from now on.
    void started();

    int &argumentCount() { return m_argumentCount; }
    char **arguments() { return m_arguments; }

private:
    int m_argumentCount = 1;
    char *m_arguments[2];
    QByteArray m_programName;
    bool m_watching = true;
};

#endif // APP_PROGRAMSTART_H
