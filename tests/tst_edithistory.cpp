#include "numedit/edithistory.h"

#include <QTest>

class TestEditHistory : public QObject
{
    Q_OBJECT

private slots:
    void keepsAFixedNumberOfSteps();
};

// The oldest steps go first; a new step after an undo drops what could be redone.
void TestEditHistory::keepsAFixedNumberOfSteps()
{
    EditHistory history(3);
    for (int step = 1; step <= 5; ++step)
        history.record({std::u16string(1, char16_t(u'0' + step - 1))},
                       {std::u16string(1, char16_t(u'0' + step))});
    QCOMPARE(history.undoCount(), size_t(3));
    QVERIFY(history.undo()->text == u"4");
    QVERIFY(history.undo()->text == u"3");
    QVERIFY(history.undo()->text == u"2");
    QVERIFY(!history.undo());
    QVERIFY(history.redo()->text == u"3");
    history.record({u"3"}, {u"9"});
    QVERIFY(!history.canRedo());
}

QTEST_APPLESS_MAIN(TestEditHistory)
#include "tst_edithistory.moc"
