#include "ui/tform1.h"

#include "ui/designhinting.h"

#include "controls/accessiblenotice.h"
#include "controls/timage.h"
#include "controls/trxlabel.h"
#include "controls/tvrnumedit.h"
#include "support/accessiblerole.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>

#include <algorithm>

TForm1 *Form1 = nullptr;

namespace {

const QSize clientSize(380, 383);

// Debian fonts with Cyrillic standing in for the design's "MS Sans Serif" and
// "AGHelveticaCyr"; Liberation Sans keeps their metrics close.
const QString dialogFamily = QStringLiteral("Liberation Sans");
const QString resultFamily = QStringLiteral("Liberation Sans");

// The design's colours, named as the form designer names them.
const QColor clBtnFace(0xf0, 0xf0, 0xf0);
const QColor clNavy(0x00, 0x00, 0x80);

QFont designFont(const QString &family, int pixelHeight, QFont::Weight weight = QFont::Normal)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setWeight(weight);
    font.setHintingPreference(designHinting());
    return font;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// A label sized to its text, keeping its designed left edge, or its centre when centred. It
// grows no wider than the room it is given; a shadowed label draws a caption too wide for
// that room smaller.
void sizeToText(QLabel *label, int widest = QWIDGETSIZE_MAX)
{
    const QRect designed = label->geometry();
    QSize fitted = label->sizeHint();
    fitted.setWidth(std::min(fitted.width(), widest));
    const int left = label->alignment() & Qt::AlignHCenter
        ? designed.center().x() + 1 - fitted.width() / 2
        : designed.left();
    label->setGeometry(QRect(QPoint(left, designed.top()), fitted));
}

TRxLabel *resultLabel(const TForm1::ResultRow &row, QWidget *parent)
{
    auto *label = new TRxLabel(QStringLiteral("0"), parent);
    label->setGeometry(row.geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(designFont(resultFamily, 40));
    setTextColor(label, Qt::blue);
    label->setShadowColor(Qt::red);
    label->setShadowPosition(TRxLabel::ShadowPosition::LeftBottom);
    // A screen reader reads the caption as the name; the description tells the team.
    label->setAccessibleDescription(QLatin1String(row.team));
    return label;
}

// The team picture's rows are pixels, so a screen reader would not know which number is
// whose: each row gets an empty, see-through label of its own over it, named as the row
// reads, which labels its result (the result's accessible relation).
void labelByTeamRow(QLabel *result, const TForm1::ResultRow &row, const TImage *teams)
{
    constexpr int rowHeight = 28;
    const QRect picture = teams->geometry();
    auto *label = new QLabel(teams->parentWidget());
    label->setGeometry(picture.left(), picture.top() + row.rowCentre - rowHeight / 2,
                       picture.width(), rowHeight);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAccessibleName(QLatin1String(row.team));
    label->setBuddy(result);
}

TImage *picture(const QString &resource, const QPoint &position, QWidget *parent)
{
    auto *image = new TImage(parent);
    image->move(position);
    image->loadPicture(resource);
    return image;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_handlers(*this, QString(TVrNumEdit::decimalSeparator()).toStdString())
{
    setWindowTitle(QStringLiteral("Tessilor"));
    setAccessibleRoleOfClass(staticMetaObject, QAccessible::Window);
    setFixedSize(clientSize);
    // The design is a fixed picture in Russian: a right-to-left language mirrors Qt's own
    // dialogs and menus, but not this window, its numbers or its captions.
    setLayoutDirection(Qt::LeftToRight);
    setFont(defaultFont());
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, clBtnFace);
    setPalette(windowPalette);

    // Created in painting order: each control is drawn over the ones before it.
    Image1 = new TImage(this);
    Image1->setGeometry(rect());
    Image1->setStretch(true);
    Image1->loadPicture(QStringLiteral(":/pictures/parchment.bmp"));

    Image2 = new TImage(this);
    Image2->move(60, 5);
    Image2->setAutoSize(true);
    Image2->setTransparent(true);
    Image2->loadPicture(QStringLiteral(":/pictures/logo.bmp"));
    // Named as the pictures read.
    Image2->setAccessibleName(QString::fromUtf8("Tessilor: калькулятор очков"));

    RxLabel2 = new TRxLabel(QString::fromUtf8("Введите Ваш рейтинг :"), this);
    RxLabel2->setGeometry(33, 160, 201, 20);
    RxLabel2->setFont(designFont(dialogFamily, 16, QFont::Bold));
    setTextColor(RxLabel2, clNavy);
    // The prompt must end before the rating box, whatever the font's width.
    sizeToText(RxLabel2, RxLabel2->width());

    RxLabel6 = resultLabel(resultRows[0], this);
    RxLabel7 = resultLabel(resultRows[1], this);
    RxLabel8 = resultLabel(resultRows[2], this);

    RxLabel9 = new TRxLabel(QString::fromUtf8("© 2026 Команда Tessilor · сделано на Qt"), this);
    RxLabel9->setGeometry(5, 365, 370, 13);
    RxLabel9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColor(RxLabel9, Qt::black);
    sizeToText(RxLabel9);

    Image3 = picture(QStringLiteral(":/pictures/banner.bmp"), QPoint(24, 117), this);
    Image3->resize(332, 34);
    Image3->setAccessibleName(QString::fromUtf8("Тессилор"));

    Label1 = new QLabel(QStringLiteral("Special for Vardenhal"), this);
    Label1->move(253, 108);
    setTextColor(Label1, Qt::blue);
    Label1->resize(Label1->sizeHint());

    Image4 = picture(QStringLiteral(":/pictures/teams.bmp"), QPoint(87, 208), this);
    Image4->resize(105, 146);
    for (std::size_t row = 0; row < resultRows.size(); ++row)
        labelByTeamRow(resultLabels()[row], resultRows[row], Image4);

    VrNumEdit1 = new TVrNumEdit(this);
    VrNumEdit1->setGeometry(238, 156, 106, 28);
    VrNumEdit1->setMaxValue(9999);
    VrNumEdit1->setLengthLimit(4);
    VrNumEdit1->setAlignment(Qt::AlignCenter);
    VrNumEdit1->setFont(designFont(dialogFamily, 16, QFont::Bold));
    QPalette editPalette = VrNumEdit1->palette();
    editPalette.setColor(QPalette::Base, Qt::black);
    editPalette.setColor(QPalette::Text, Qt::red);
    VrNumEdit1->setPalette(editPalette);
    VrNumEdit1->setAccessibleName(QString::fromUtf8("Введите Ваш рейтинг"));
    VrNumEdit1->setOnChange([this](QObject *sender) { VrNumEdit1Change(sender); });
    VrNumEdit1->setOnKeyPress(
        [this](QObject *sender, char &key) { VrNumEdit1KeyPress(sender, key); });
    m_resultsNotice = new AccessibleNotice(this);
    describeResults();
    VrNumEdit1->setFocus();
}

// The results, in the rating box's description, where a screen reader's "where am I"
// reads them without leaving the box. Returns the description.
QString TForm1::describeResults()
{
    std::array<std::string, 3> shown;
    for (std::size_t row = 0; row < shown.size(); ++row)
        shown[row] = resultLabels()[row]->text().toStdString();
    const QString description = QString::fromStdString(RatingHandlers::resultsSentence(shown));
    VrNumEdit1->setAccessibleDescription(description);
    return description;
}

QFont TForm1::defaultFont()
{
    return designFont(dialogFamily, 11);
}

void TForm1::VrNumEdit1KeyPress(QObject *, char &Key)
{
    m_handlers.keyPress(Key);
}

void TForm1::VrNumEdit1Change(QObject *)
{
    m_handlers.change();
    const QString description = describeResults();
    // After a command of the box's menu, a screen reader reads the box with its description
    // as the focus comes back: a notice would have the results said twice.
    if (!VrNumEdit1->isRunningMenuCommand())
        m_resultsNotice->announce(description);
}

double TForm1::readRating()
{
    return VrNumEdit1->Value();
}

void TForm1::showResult(RatingHandlers::Team team, const std::string &text)
{
    resultLabels()[std::size_t(team)]->setText(QString::fromStdString(text));
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placement == Placement::NotYetPlaced && !event->spontaneous()) {
        m_placement = Placement::PlacedWithoutFrame;
        centreOnScreen();
    }
}

// Like maximising, which the window does not offer, full screen would leave the fixed design
// in a corner of an empty screen.
void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isFullScreen())
        setWindowState(windowState() & ~Qt::WindowFullScreen);
}

bool TForm1::event(QEvent *event)
{
    // The frame's size is known only once the window manager has framed the window, which it
    // has by the first activation: the window is centred again, frame included, unless the
    // user has moved it in the meantime.
    if (event->type() == QEvent::WindowActivate && m_placement == Placement::PlacedWithoutFrame) {
        m_placement = Placement::Placed;
        if (pos() == m_placedAt)
            centreOnScreen();
    }
    return QWidget::event(event);
}

QPoint TForm1::centredPosition(const QRect &frame, const QRect &available)
{
    QRect centred = frame;
    centred.moveCenter(available.center());
    // A window larger than the room still shows its title bar, to be moved by.
    centred.moveLeft(std::max(centred.left(), available.left()));
    centred.moveTop(std::max(centred.top(), available.top()));
    return centred.topLeft();
}

// The whole window, frame included, goes to the middle of the room the desktop leaves on
// the screen it opens on (panels and docks excluded).
void TForm1::centreOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = frameGeometry();
    const QPoint frameTopLeft = centredPosition(frame, screen->availableGeometry());
    // move() places the frame's corner for a framed window.
    if (frameTopLeft != frame.topLeft())
        move(frameTopLeft);
    m_placedAt = pos();
}
