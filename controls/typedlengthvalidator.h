#ifndef CONTROLS_TYPEDLENGTHVALIDATOR_H
#define CONTROLS_TYPEDLENGTHVALIDATOR_H

#include <QValidator>

// Refuses any edit that would leave the text longer than the limit, whether typed, pasted,
// dropped or composed, and leaves the text as it was. The owner can let one text of its own
// through; QLineEdit then keeps treating that text as valid, so later edits are still
// checked.
class TypedLengthValidator : public QValidator
{
    Q_OBJECT

public:
    explicit TypedLengthValidator(QObject *parent = nullptr)
        : QValidator(parent)
    { }

    int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }
    void setExempt(bool exempt) { m_exempt = exempt; }

    State validate(QString &input, int &position) const override;

private:
    int m_limit = 0;
    bool m_exempt = false;
};

#endif // CONTROLS_TYPEDLENGTHVALIDATOR_H
