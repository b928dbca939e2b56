#include "app/emblemicon.h"
#include "app/fontrulesahead.h"
#include "app/programstart.h"
#include "app/tapplication.h"
#include "ui/tform1.h"

int main(int, char *argv[])
{
    ProgramStart start(argv[0]);
    FontRulesAhead fontRules;
    // The name desktops and screen readers know the program by, whatever its file is called:
    // the portable download's carries its version.
    QCoreApplication::setApplicationName(QStringLiteral("tessilor"));
    TApplication application(start.argumentCount(), start.arguments());
    start.started();
    application.setApplicationDisplayName(QStringLiteral("Tessilor"));
    application.setFont(TForm1::defaultFont());
    application.setWindowIcon(emblemIcon());
    return application.run([&fontRules] {
        // The window asks for its fonts as it is made.
        fontRules.wait();
        auto window = std::make_unique<TForm1>();
        Form1 = window.get();
        return window;
    });
}
