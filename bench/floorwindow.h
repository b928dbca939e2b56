#ifndef BENCH_FLOORWINDOW_H
#define BENCH_FLOORWINDOW_H

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <memory>

// The least a Qt 6 program like the calculator can be: a window of its size, one line edit,
// and three labels that show the text on every change.
struct FloorWindow
{
    FloorWindow()
    {
        window.setFixedSize(380, 383);
        edit = new QLineEdit(&window);
        edit->setGeometry(238, 156, 106, 28);
        for (int row = 0; row < 3; ++row) {
            auto *label = new QLabel(QStringLiteral("0"), &window);
            label->setGeometry(245, 203 + 55 * row, 90, 46);
            QObject::connect(edit, &QLineEdit::textChanged, label, &QLabel::setText);
        }
    }

    QWidget window;
    QLineEdit *edit;
};

#endif // BENCH_FLOORWINDOW_H
