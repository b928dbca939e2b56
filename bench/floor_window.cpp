// The floor for start-up time and memory: the least a Qt 6 program with a window of the
// calculator's size, one line edit and three labels can cost.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(380, 383);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(238, 156, 106, 28);
    for (int row = 0; row < 3; ++row)
        (new QLabel(QStringLiteral("0"), &window))->setGeometry(245, 203 + 55 * row, 90, 46);
    window.show();
    return application.exec();
}
