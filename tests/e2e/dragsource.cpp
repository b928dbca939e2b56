// Another program to drag text from, for the end-to-end test: a line edit that offers its
// text to move only, and deletes it when the drop is reported as a move, as a program that
// moves text does. Its accessible description says when a drag has ended.
#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

class MovingLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return QLineEdit::mousePressEvent(event);
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setText(text());
        drag->setMimeData(data);
        if (drag->exec(Qt::MoveAction) == Qt::MoveAction)
            clear();
        setAccessibleDescription(QStringLiteral("drag ended"));
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    MovingLineEdit line(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    line.setWindowTitle(QStringLiteral("Drag source"));
    line.setAccessibleName(QStringLiteral("drag source"));
    line.resize(240, 40);
    line.show();
    return application.exec();
}
