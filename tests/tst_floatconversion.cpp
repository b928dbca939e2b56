/*
 * Feeds TextToFloat a table of texts, with "." as the separator, and checks first whether each is
 * accepted and then its value. The data method fills the rows and Qt Test runs the test method
 * once for each.
 */
#include "numedit/textconversion.h"

#include <QTest>

#include <optional>

// The rule by which the box reads its text as a number.
class TestFloatConversion : public QObject
{
    Q_OBJECT

private slots:
    void textToFloat_data();
    void textToFloat();
};

// Refused rows carry 0.0 only to fill the column; that value is not compared.
void TestFloatConversion::textToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");

    QTest::newRow("digits") << "1500" << true << 1500.0;
    QTest::newRow("blanks on both sides") << "  7 " << true << 7.0;
    QTest::newRow("plus sign") << "+5" << true << 5.0;
    QTest::newRow("minus sign") << "-5" << true << -5.0;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("capital exponent with sign") << "25E-1" << true << 2.5;
    QTest::newRow("fraction") << "1.5" << true << 1.5;
    QTest::newRow("separator last") << "5." << true << 5.0;
    QTest::newRow("separator first") << ".5" << true << 0.5;
    QTest::newRow("lone separator reads as zero") << "." << true << 0.0;
    // A result of -0.0 would pass too, as it compares equal to 0.0.
    QTest::newRow("signed lone separator") << "-." << true << 0.0;
    QTest::newRow("correctly rounded") << "0.1" << true << 0.1;
    QTest::newRow("tiny value underflows to zero") << "1e-400" << true << 0.0;
    // The value is 1e-326, less than half the smallest subnormal (about 4.9e-324), so it rounds to
    // zero.
    QTest::newRow("many zero digits before an underflow") << "0.000001e-320" << true << 0.0;
    // The exponent does not fit in 32 bits, but zero digits keep the value zero, so this is no
    // overflow.
    QTest::newRow("zero with a huge exponent") << "0e999999999999" << true << 0.0;
    QTest::newRow("subnormal") << "5e-324" << true << 5e-324;

    // No number here, although the fuzz test's resultsFor takes an empty box as rating 0 without
    // parsing it.
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << 0.0;
    QTest::newRow("lone plus") << "+" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("exponent sign without digits") << "1e+" << false << 0.0;
    QTest::newRow("exponent alone") << "e3" << false << 0.0;
    QTest::newRow("blank inside") << "1 2" << false << 0.0;
    // Only the space counts as a blank, unlike in strtod, which skips all leading white space.
    QTest::newRow("tab is no blank") << "\t5" << false << 0.0;
    QTest::newRow("newline is no blank") << "5\n" << false << 0.0;
    QTest::newRow("two signs") << "-+5" << false << 0.0;
    QTest::newRow("two separators") << "1.5.3" << false << 0.0;
    QTest::newRow("other decimal separator") << "1,5" << false << 0.0;
    QTest::newRow("minus after digits") << "1-2" << false << 0.0;
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << false << 0.0;
    QTest::newRow("fullwidth digit") << QString(QChar(0xff15)) << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("infinity word") << "inf" << false << 0.0;
    QTest::newRow("nan word") << "nan" << false << 0.0;
    // Underflow is accepted as zero, but overflow is refused instead of giving infinity.
    QTest::newRow("overflow to infinity is no number") << "1e999" << false << 0.0;
    QTest::newRow("negative overflow") << "-9e9999999999999999999" << false << 0.0;
}

void TestFloatConversion::textToFloat()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, value);

    const std::optional<double> result = TextToFloat(text.toStdU16String(), u'.');
    QCOMPARE(result.has_value(), accepted);
    // Reading an empty optional would be undefined, so refused texts stop at the check above.
    if (accepted)
        QCOMPARE(*result, value);
}

QTEST_APPLESS_MAIN(TestFloatConversion)
#include "tst_floatconversion.moc"
