#include "controls/edithistory.h"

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
        history.record({QString::number(step - 1)}, {QString::number(step)});
    QCOMPARE(history.undoCount(), size_t(3));
    QCOMPARE(history.undo()->text, "4");
    QCOMPARE(history.undo()->text, "3");
    QCOMPARE(history.undo()->text, "2");
    QVERIFY(!history.undo());
    QCOMPARE(history.redo()->text, "3");
    history.record({"3"}, {"9"});
    QVERIFY(!history.canRedo());
}

QTEST_APPLESS_MAIN(TestEditHistory)
#include "tst_edithistory.moc"
