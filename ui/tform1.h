#ifndef UI_TFORM1_H
#define UI_TFORM1_H

#include "handlers/ratinghandlers.h"

#include <QRect>
#include <QWidget>

#include <array>

class AccessibleNotice;
class QLabel;
class TImage;
class TRxLabel;
class TVrNumEdit;

// The calculator's one window: a rating box and the points it earns for each team size.
// The controls are its members, in the order they are created and painted.
class TForm1 : public QWidget, private RatingHandlers::Window
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // The window's default font; the application's own dialogs use it too.
    static QFont defaultFont();

    TImage *Image1;
    TImage *Image2;
    TVrNumEdit *VrNumEdit1;
    TRxLabel *RxLabel2;
    TRxLabel *RxLabel6;
    TRxLabel *RxLabel7;
    TRxLabel *RxLabel8;
    TRxLabel *RxLabel9;
    QLabel *Label1;
    TImage *Image3;
    TImage *Image4;

    // The results, top to bottom: the team each is for, where its label lies, and where the
    // middle of its row of the team picture lies, below the picture's top.
    struct ResultRow
    {
        const char *team;
        QRect geometry;
        int rowCentre;
    };
    static constexpr std::array<ResultRow, 3> resultRows {{
        {RatingHandlers::teamNames[0], QRect(245, 203, 90, 46), 17},
        {RatingHandlers::teamNames[1], QRect(245, 258, 90, 46), 73},
        {RatingHandlers::teamNames[2], QRect(245, 314, 91, 47), 128},
    }};
    // The result labels in the same order: RxLabel6, RxLabel7, RxLabel8.
    std::array<TRxLabel *, 3> resultLabels() const { return {RxLabel6, RxLabel7, RxLabel8}; }

    // Refuses a zero while the rating is below 1. Throws EConvertError when the text is no
    // number, whatever the key.
    void VrNumEdit1KeyPress(QObject *Sender, char &Key);
    // Shows the points for the rating, all three or, when reading or computing fails, none.
    void VrNumEdit1Change(QObject *Sender);

    // Where a window frame goes to be centred in the available area: the middle, but never
    // with its top or left edge outside it.
    static QPoint centredPosition(const QRect &frame, const QRect &available);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The handlers' two operations: the rating box's Value, a result label's caption.
    double readRating() override;
    void showResult(RatingHandlers::Team team, const std::string &text) override;

    enum class Placement { NotYetPlaced, PlacedWithoutFrame, Placed };

    void centreOnScreen();
    QString describeResults();

    RatingHandlers m_handlers;
    // Speaks the results after each change, while the focus stays in the rating box.
    AccessibleNotice *m_resultsNotice = nullptr;
    Placement m_placement = Placement::NotYetPlaced;
    QPoint m_placedAt;
};

// The main window, from its creation until the program ends.
extern TForm1 *Form1;

#endif // UI_TFORM1_H
