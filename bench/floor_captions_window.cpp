// The bare window of floorwindow.h showing the calculator's captions in its three fonts, as
// plain labels: no pictures, no shadows, no fitting. What it spends beyond the bare window
// is what the design's text itself costs (its font faces and glyphs).

#include "floorwindow.h"

#include <QApplication>

namespace {

QFont liberationSans(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QLabel *addLabel(QWidget *window, const QString &caption, const QRect &geometry)
{
    auto *label = new QLabel(caption, window);
    label->setGeometry(geometry);
    return label;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    FloorWindow floor;
    floor.window.setFont(liberationSans(11));
    floor.edit->setFont(liberationSans(16, QFont::Bold));
    for (QLabel *result : floor.window.findChildren<QLabel *>())
        result->setFont(liberationSans(40));
    addLabel(&floor.window, QString::fromUtf8("Введите Ваш рейтинг :"), QRect(33, 160, 201, 20))
        ->setFont(liberationSans(16, QFont::Bold));
    addLabel(&floor.window, QString::fromUtf8("© 2026 Команда Tessilor · сделано на Qt"),
             QRect(5, 365, 370, 13));
    addLabel(&floor.window, QStringLiteral("Special for Vardenhal"), QRect(253, 108, 120, 14));
    floor.window.show();
    return application.exec();
}
