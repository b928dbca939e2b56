#include "ui/tform1.h"

#include "controls/tvrnumedit.h"
#include "points/points.h"

#include <QLabel>
#include <QLocale>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , VrNumEdit1(new TVrNumEdit(this))
    , RxLabel6(new QLabel(QStringLiteral("0"), this))
    , RxLabel7(new QLabel(QStringLiteral("0"), this))
    , RxLabel8(new QLabel(QStringLiteral("0"), this))
{
    VrNumEdit1->setObjectName(QStringLiteral("VrNumEdit1"));
    VrNumEdit1->setMaxValue(9999);
    VrNumEdit1->setMaxTypedLength(4);
    VrNumEdit1->setAlignment(Qt::AlignCenter);
    VrNumEdit1->setGeometry(238, 156, 106, 28);
    VrNumEdit1->setOnChange([this](QObject *sender) { VrNumEdit1Change(sender); });
    VrNumEdit1->setOnKeyPress(
        [this](QObject *sender, char &key) { VrNumEdit1KeyPress(sender, key); });

    RxLabel6->setGeometry(245, 203, 90, 46);
    RxLabel7->setGeometry(245, 258, 90, 46);
    RxLabel8->setGeometry(245, 314, 91, 47);
    for (QLabel *label : {RxLabel6, RxLabel7, RxLabel8})
        label->setAlignment(Qt::AlignCenter);
    RxLabel6->setObjectName(QStringLiteral("RxLabel6"));
    RxLabel7->setObjectName(QStringLiteral("RxLabel7"));
    RxLabel8->setObjectName(QStringLiteral("RxLabel8"));

    setFixedSize(380, 383);
}

void TForm1::VrNumEdit1KeyPress(QObject *, char &Key)
{
    // The rating is read before the key is looked at, so a text that is no number refuses
    // every key with the conversion error.
    if (VrNumEdit1->Value() < 1 && Key == '0')
        Key = '\0';
}

void TForm1::VrNumEdit1Change(QObject *)
{
    const std::string separator = QString(TVrNumEdit::decimalSeparator()).toStdString();
    const BracketPoints points = PointsForRating(VrNumEdit1->Value(), separator);
    RxLabel8->setText(QString::fromStdString(points.text5v5));
    RxLabel7->setText(QString::fromStdString(points.text3v3));
    RxLabel6->setText(QString::fromStdString(points.text2v2));
}
