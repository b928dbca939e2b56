#include "app/tapplication.h"
#include "ui/tform1.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.setApplicationDisplayName(QStringLiteral("Tessilor"));
    application.setFont(TForm1::defaultFont());
    application.setWindowIcon(QIcon(QStringLiteral(":/pictures/emblem16.png")));
    return application.run([] {
        auto window = std::make_unique<TForm1>();
        Form1 = window.get();
        return window;
    });
}
