// The web page's calculator: the rating box's rules and the computation, compiled to
// WebAssembly. The page hands it what the user did to the rating input and shows what it
// answers: the text and selection, the three results, and the error box's message. The
// window's two handlers are the desktop window's: a zero is refused while the rating is
// below 1, and every change of the text shows the points for the rating, all three or none.

#include "exceptions/exceptions.h"
#include "numedit/numeditbox.h"
#include "points/points.h"

#include <array>
#include <string>

namespace {

constexpr int maxLength = 4;
constexpr std::u16string_view notANumberBefore = u"'";
constexpr std::u16string_view notANumberAfter = u"' is not a valid floating point value";

std::u16string fromAscii(const std::string &text)
{
    return {text.begin(), text.end()};
}

class Calculator
{
public:
    Calculator()
        : m_box(boxSettings())
    {
        m_box.setOnKeyPress([this](char &key) {
            // The rating is read before the key is looked at, so a text that is no number
            // refuses every key with the conversion error.
            if (rating() < 1 && key == '0')
                key = '\0';
        });
        m_box.setOnChange([this] {
            const BracketPoints points = PointsForRating(rating());
            m_results
                = {fromAscii(points.text2v2), fromAscii(points.text3v3), fromAscii(points.text5v5)};
        });
        m_box.setOnError([this](std::exception_ptr error) { report(error); });
    }

    NumEditBox &box() { return m_box; }
    const std::u16string &result(int row) const { return m_results.at(std::size_t(row)); }

    // Whether an error box is to be shown, its message, with a full stop added after a
    // letter or digit, and where the user's text stands in it.
    bool hasError() const { return m_hasError; }
    const std::u16string &error() const { return m_error; }
    int quoteStart() const { return m_quoteStart; }
    int quoteEnd() const { return m_quoteEnd; }
    void clearError()
    {
        m_hasError = false;
        m_error.clear();
        m_quoteStart = m_quoteEnd = 0;
    }

    std::u16string &input() { return m_input; }

private:
    static NumEditSettings boxSettings()
    {
        NumEditSettings settings;
        settings.maxLength = maxLength;
        return settings;
    }

    double rating() const
    {
        if (const std::optional<double> value = m_box.value())
            return *value;
        throw NotANumber();
    }

    // The conversion error, whose message the page builds around the text itself.
    struct NotANumber
    {
    };

    // One error box for one thing the user did: a second failure while it waits is not shown.
    void report(std::exception_ptr error)
    {
        if (m_hasError)
            return;
        std::u16string message;
        try {
            std::rethrow_exception(error);
        } catch (const NotANumber &) {
            m_quoteStart = int(notANumberBefore.size());
            m_quoteEnd = m_quoteStart + int(m_box.text().size());
            message
                = std::u16string(notANumberBefore) + m_box.text() + std::u16string(notANumberAfter);
        } catch (const Exception &failure) {
            message = fromAscii(failure.message());
        } catch (...) { }
        if (!message.empty() && message.back() > u'.')
            message += u'.';
        m_hasError = true;
        m_error = message;
    }

    NumEditBox m_box;
    std::array<std::u16string, 3> m_results {u"0", u"0", u"0"};
    bool m_hasError = false;
    std::u16string m_error;
    int m_quoteStart = 0;
    int m_quoteEnd = 0;
    std::u16string m_input;
};

Calculator &calculator()
{
    static Calculator instance;
    return instance;
}

} // namespace

// What the page calls. Texts cross as UTF-16, the page's own strings.
extern "C" {

void tessilor_type(int codeUnit)
{
    calculator().box().type(std::u16string(1, char16_t(codeUnit)));
}

// Room for a text the page is about to hand over.
char16_t *tessilor_input(int length)
{
    calculator().input().assign(std::size_t(length) + 1, u'\0');
    return calculator().input().data();
}

void tessilor_replace(int start, int end, int length)
{
    calculator().box().replace(
        start, end, std::u16string_view(calculator().input()).substr(0, std::size_t(length)));
}

void tessilor_delete_forward()
{
    calculator().box().deleteForward();
}

void tessilor_delete_selection()
{
    calculator().box().deleteSelection();
}

void tessilor_undo()
{
    calculator().box().undo();
}

void tessilor_redo()
{
    calculator().box().redo();
}

void tessilor_select(int anchor, int cursor)
{
    calculator().box().select(anchor, cursor);
}

void tessilor_enter()
{
    calculator().box().enter();
}

const char16_t *tessilor_text()
{
    return calculator().box().text().c_str();
}

int tessilor_text_length()
{
    return int(calculator().box().text().size());
}

int tessilor_cursor()
{
    return calculator().box().state().cursor;
}

int tessilor_anchor()
{
    return calculator().box().state().anchor;
}

const char16_t *tessilor_result(int row)
{
    return calculator().result(row).c_str();
}

int tessilor_result_length(int row)
{
    return int(calculator().result(row).size());
}

int tessilor_has_error()
{
    return calculator().hasError();
}

const char16_t *tessilor_error()
{
    return calculator().error().c_str();
}

int tessilor_error_length()
{
    return int(calculator().error().size());
}

int tessilor_error_quote_start()
{
    return calculator().quoteStart();
}

int tessilor_error_quote_end()
{
    return calculator().quoteEnd();
}

void tessilor_clear_error()
{
    calculator().clearError();
}

} // extern "C"
