/*
 * Checks which characters visibleText passes through and which it writes out as <U+...> when
 * DejaVu Sans is the font registered. The font must be registered before the rows run, which
 * initTestCase sees to.
 */
#include "support/broughtfonts.h"
#include "support/isolatedtext.h"

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTest>

// Run where Qt knows no font of the system, as in the portable build: only the fonts brought
// can draw, and what none of them has is written out.
class TestBroughtFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesOutWhatNoBroughtFontDraws_data();
    void writesOutWhatNoBroughtFontDraws();

private:
    // A member, so that the copied font file stays on disk until every row has run.
    QTemporaryDir m_fonts;
};

void TestBroughtFonts::initTestCase()
{
    QVERIFY(QFile::copy(QStringLiteral(DEJAVU_SANS),
                        m_fonts.filePath(QStringLiteral("DejaVuSans.ttf"))));
    // Needs the copy above to have succeeded, as the folder is otherwise empty.
    BroughtFonts::registerFolder(m_fonts.path(), BroughtFonts::Use::Alone);
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
}

void TestBroughtFonts::writesOutWhatNoBroughtFontDraws_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Serves as both input and expectation: covered scripts must come back unchanged.
    const QString scripts = QStringLiteral("Ελλάδα Россия مصر ישראל Հայաստան საქართველო");
    QTest::newRow("the scripts DejaVu Sans covers") << scripts << scripts;
    QTest::newRow("Chinese") << QStringLiteral("12中") << QStringLiteral("12<U+4E2D>");
    // Two UTF-16 units in the QString, yet one escape is expected, not one per surrogate.
    QTest::newRow("Chinese beyond the first plane")
        << QStringLiteral("1\U00020000") << QStringLiteral("1<U+20000>");
    QTest::newRow("a zero-width space, which hides in any font")
        << QStringLiteral("1\u200B2") << QStringLiteral("1<U+200B>2");
}

void TestBroughtFonts::writesOutWhatNoBroughtFontDraws()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(visibleText(text), shown);
}

QTEST_MAIN(TestBroughtFonts)
#include "tst_broughtfonts.moc"
