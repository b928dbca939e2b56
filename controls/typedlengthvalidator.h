#ifndef CONTROLS_TYPEDLENGTHVALIDATOR_H
#define CONTROLS_TYPEDLENGTHVALIDATOR_H

#include <QValidator>

#include <functional>

// Refuses a user's edit that would leave the text longer than the limit, whether typed,
// pasted, dropped or composed, and leaves the text as it was. It judges only while its
// owner says a user's edit is under way: a text the program sets is always let through, so
// QLineEdit keeps treating the text as valid and goes on checking the edits that follow.
class TypedLengthValidator : public QValidator
{
    Q_OBJECT

public:
    TypedLengthValidator(std::function<bool()> userIsEditing, QObject *parent = nullptr)
        : QValidator(parent)
        , m_userIsEditing(std::move(userIsEditing))
    { }

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }

    State validate(QString &input, int &position) const override;

private:
    std::function<bool()> m_userIsEditing;
    int m_maxLength = 0;
};

#endif // CONTROLS_TYPEDLENGTHVALIDATOR_H
