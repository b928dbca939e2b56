#include "app/tapplication.h"
#include "points/exceptions.h"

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

// Looks at the next modal box once it is open, then presses its OK button.
void answerNextBox(QObject *context, const std::function<void(QMessageBox *)> &look)
{
    QTimer::singleShot(0, context, [look] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        look(box);
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

class TestTApplication : public QObject
{
    Q_OBJECT

private slots:
    void errorBoxText_data();
    void errorBoxText();
    void showsOneRealErrorBox();
    void runShowsAFailingStartAndReturnsZero();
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
    bool secondBoxOpened = false;
    answerNextBox(this, [&](QMessageBox *box) {
        text = box->text();
        caption = box->windowTitle();
        icon = box->icon();
        buttons = box->buttons().size();
        // A second failure while the box is open must not stack a second box on it.
        application()->handleException(std::make_exception_ptr(std::runtime_error("second")));
        secondBoxOpened = QApplication::activeModalWidget() != box;
    });
    application()->handleException(
        std::make_exception_ptr(EConvertError("'abc' is not a valid floating point value")));
    QCOMPARE(text, "'abc' is not a valid floating point value.");
    QCOMPARE(caption, "Tessilor");
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QVERIFY(!secondBoxOpened);
    QVERIFY(!QApplication::activeModalWidget());

    // Anything that is not a std::exception shows an empty box; EAbort shows none.
    answerNextBox(this, [&](QMessageBox *box) { text = box->text(); });
    application()->handleException(std::make_exception_ptr(42));
    QCOMPARE(text, "");
    application()->handleException(std::make_exception_ptr(EAbort()));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestTApplication::runShowsAFailingStartAndReturnsZero()
{
    QString text;
    answerNextBox(this, [&](QMessageBox *box) { text = box->text(); });
    const int code = application()->run(
        []() -> std::unique_ptr<QWidget> { throw Exception("Window could not be created"); });
    QCOMPARE(code, 0);
    QCOMPARE(text, "Window could not be created.");
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.setApplicationDisplayName(QStringLiteral("Tessilor"));
    TestTApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tapplication.moc"
