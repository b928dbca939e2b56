#include "app/emblemicon.h"
#include "app/tapplication.h"
#include "exceptions/exceptions.h"
#include "support/isolatedtext.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

TApplication *application()
{
    return static_cast<TApplication *>(QCoreApplication::instance());
}

// Answers the modal error boxes that open while it lives: the first is looked at, then its
// OK button pressed; any further one is counted and closed at once, so that a test fails
// instead of blocking forever in a box nobody answers. A watchdog closes whatever is still
// open after a few seconds.
class ErrorBoxAnswerer : public QObject
{
public:
    explicit ErrorBoxAnswerer(std::function<void(QMessageBox *)> look)
        : m_look(std::move(look))
    {
        connect(&m_poll, &QTimer::timeout, this, &ErrorBoxAnswerer::answer);
        m_poll.start(10);
        QTimer::singleShot(watchdogMilliseconds, this, [this] {
            m_timedOut = QApplication::activeModalWidget() != nullptr;
            while (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->done(QMessageBox::Ok);
        });
    }

    int boxes() const { return m_boxes; }
    bool timedOut() const { return m_timedOut; }

private:
    static constexpr int watchdogMilliseconds = 5000;

    void answer()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_answering)
            return;
        if (++m_boxes > 1) {
            box->button(QMessageBox::Ok)->click();
            return;
        }
        // Looked at from a timer of its own, so that this one goes on watching for a
        // second box while the look runs.
        m_answering = box;
        QTimer::singleShot(0, this, [this, box] {
            m_look(box);
            box->button(QMessageBox::Ok)->click();
        });
    }

    std::function<void(QMessageBox *)> m_look;
    QTimer m_poll;
    QMessageBox *m_answering = nullptr;
    int m_boxes = 0;
    bool m_timedOut = false;
};

} // namespace

class TestTApplication : public QObject
{
    Q_OBJECT

private slots:
    void errorBoxText_data();
    void errorBoxText();
    void showsOneRealErrorBox();
    void sentenceReadsLeftToRightWhateverItQuotes_data();
    void sentenceReadsLeftToRightWhateverItQuotes();
    void runShowsAFailingStartAndReturnsZero();
    void screenReadersGetThePlainSentence();
    void errorBoxIsAChildOfTheMainWindow();
    void iconHasTheTitleBarsAndTheTaskSwitchersSizes();
};

void TestTApplication::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter at the end gets a full stop")
        << "'-' is not a valid floating point value"
        << "'-' is not a valid floating point value.";
    QTest::newRow("digit at the end gets a full stop") << "Error 42"
                                                       << "Error 42.";
    QTest::newRow("full stop stays single") << "Done."
                                            << "Done.";
    QTest::newRow("exclamation mark sorts before the full stop") << "Stop!"
                                                                 << "Stop!";
    QTest::newRow("closing parenthesis too") << "(oops)"
                                             << "(oops)";
    QTest::newRow("slash sorts after the full stop") << "a/"
                                                     << "a/.";
    QTest::newRow("empty message stays empty") << ""
                                               << "";
}

void TestTApplication::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(TApplication::errorBoxText(message), shown);
}

void TestTApplication::showsOneRealErrorBox()
{
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    Qt::TextFormat format = Qt::AutoText;
    {
        const ErrorBoxAnswerer answerer([&](QMessageBox *box) {
            text = box->text();
            caption = box->windowTitle();
            icon = box->icon();
            buttons = box->buttons().size();
            format = box->textFormat();
            // A second failure while the box is open must not stack a second box on it.
            application()->handleException(std::make_exception_ptr(std::runtime_error("second")));
        });
        application()->handleException(
            std::make_exception_ptr(EConvertError("'<b>abc' is not a valid floating point value")));
        QVERIFY(!answerer.timedOut());
        QCOMPARE(answerer.boxes(), 1);
    }
    QCOMPARE(text, "\u200e'<b>abc' is not a valid floating point value.\u200e");
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(caption, "Tessilor");
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QVERIFY(!QApplication::activeModalWidget());

    // Anything that is not a std::exception shows an empty box; EAbort shows none.
    {
        const ErrorBoxAnswerer answerer([&](QMessageBox *box) { text = box->text(); });
        application()->handleException(std::make_exception_ptr(42));
        QCOMPARE(answerer.boxes(), 1);
        application()->handleException(std::make_exception_ptr(EAbort()));
        QCOMPARE(answerer.boxes(), 1);
        QVERIFY(!answerer.timedOut());
    }
    QCOMPARE(text, "");
}

void TestTApplication::sentenceReadsLeftToRightWhateverItQuotes_data()
{
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<Qt::LayoutDirection>("desktop");
    QTest::newRow("hebrew on a left-to-right desktop")
        << QString::fromUtf8("אבג") << Qt::LeftToRight;
    QTest::newRow("hebrew on a right-to-left desktop")
        << QString::fromUtf8("אבג") << Qt::RightToLeft;
    QTest::newRow("arabic on a right-to-left desktop")
        << QString::fromUtf8("ابج") << Qt::RightToLeft;
}

namespace {

// The columns in which a picture has anything but its top-left corner's colour.
QList<int> inkColumns(const QImage &image)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != image.pixel(0, 0)) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

} // namespace

// Where the box draws the full stop: swapped for a comma of the same width, only its own
// columns change, and they must be the sentence's rightmost ink.
void TestTApplication::sentenceReadsLeftToRightWhateverItQuotes()
{
    QFETCH(QString, quoted);
    QFETCH(Qt::LayoutDirection, desktop);
    QGuiApplication::setLayoutDirection(desktop);
    QList<int> stopColumns, otherColumns;
    {
        const ErrorBoxAnswerer answerer([&](QMessageBox *box) {
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            const QImage withStop = label->grab().toImage();
            const QString text = label->text();
            label->setText(QString(text).replace(text.lastIndexOf(u'.'), 1, u','));
            const QImage withComma = label->grab().toImage();
            label->setText(text);
            for (const int x : inkColumns(withStop)) {
                bool changed = false;
                for (int y = 0; y < withStop.height() && !changed; ++y)
                    changed = withStop.pixel(x, y) != withComma.pixel(x, y);
                (changed ? stopColumns : otherColumns) << x;
            }
        });
        application()->handleException(std::make_exception_ptr(
            EConvertError("'" + quoted.toStdString() + "' is not a valid floating point value")));
        QVERIFY(!answerer.timedOut());
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QVERIFY(!stopColumns.isEmpty() && !otherColumns.isEmpty());
    QVERIFY2(stopColumns.front() > otherColumns.back(),
             qPrintable(QStringLiteral("full stop at %1, the rest up to %2")
                            .arg(stopColumns.front())
                            .arg(otherColumns.back())));
}

void TestTApplication::runShowsAFailingStartAndReturnsZero()
{
    QString text;
    const ErrorBoxAnswerer answerer([&](QMessageBox *box) { text = box->text(); });
    const int code = application()->run(
        []() -> std::unique_ptr<QWidget> { throw Exception("Window could not be created"); });
    QCOMPARE(code, 0);
    QCOMPARE(answerer.boxes(), 1);
    QCOMPARE(text, "\u200eWindow could not be created.\u200e");
}

// The marks that steer the drawing stay out of what speech reads.
void TestTApplication::screenReadersGetThePlainSentence()
{
    QStringList spoken;
    const ErrorBoxAnswerer answerer([&](QMessageBox *box) {
        for (QLabel *label : box->findChildren<QLabel *>()) {
            const QString name
                = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            if (!name.isEmpty())
                spoken << name;
        }
    });
    application()->handleException(std::make_exception_ptr(
        EConvertError("'" + isolatedText(QString::fromUtf8("point value")).toStdString()
                      + "' is not a valid floating point value")));
    QVERIFY(!answerer.timedOut());
    QCOMPARE(spoken, QStringList {"'point value' is not a valid floating point value."});
}

// A child of the main window, so that every window manager and compositor puts it over it.
void TestTApplication::errorBoxIsAChildOfTheMainWindow()
{
    QWidget *window = nullptr;
    QWidget *parent = nullptr;
    const ErrorBoxAnswerer answerer([&](QMessageBox *box) {
        parent = box->parentWidget();
        window->close();
    });
    // As on Wayland, where the compositor may not have told the program yet that its window
    // is the active one.
    QTimer::singleShot(0, this, [] {
        QVERIFY(!QApplication::activeWindow());
        application()->handleException(std::make_exception_ptr(EConvertError("failed")));
    });
    const int code = application()->run([&] {
        auto created = std::make_unique<QWidget>();
        created->setAttribute(Qt::WA_ShowWithoutActivating);
        window = created.get();
        return created;
    });
    QCOMPARE(code, 0);
    QCOMPARE(answerer.boxes(), 1);
    QCOMPARE(parent, window);
}

void TestTApplication::iconHasTheTitleBarsAndTheTaskSwitchersSizes()
{
    const QIcon icon = emblemIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    // The emblem's crimson heart shows in the title bar's picture.
    const QImage small = icon.pixmap(16).toImage();
    QCOMPARE(small.pixelColor(8, 6).alpha(), 255);
    QVERIFY(small.pixelColor(8, 6).red() > 100);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.setApplicationDisplayName(QStringLiteral("Tessilor"));
    TestTApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tapplication.moc"
