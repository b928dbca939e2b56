#ifndef UI_TFORM1_H
#define UI_TFORM1_H

#include <QWidget>

class QLabel;
class TVrNumEdit;

// The calculator's one window: a rating box and the points it earns for each team size.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    TVrNumEdit *VrNumEdit1;
    QLabel *RxLabel6;
    QLabel *RxLabel7;
    QLabel *RxLabel8;

    // Refuses a zero while the rating is below 1. Throws EConvertError when the text is no
    // number, whatever the key.
    void VrNumEdit1KeyPress(QObject *Sender, char &Key);
    // Shows the points for the rating, all three or, when reading or computing fails, none.
    void VrNumEdit1Change(QObject *Sender);
};

// The main window, from its creation until the program ends.
extern TForm1 *Form1;

#endif // UI_TFORM1_H
