#ifndef HANDLERS_CALCULATOR_H
#define HANDLERS_CALCULATOR_H

#include "handlers/errorbox.h"
#include "handlers/ratinghandlers.h"
#include "numedit/numeditbox.h"

#include <array>
#include <string>

// The calculator window without a toolkit, for a front end that has no box of its own, such
// as the web page: the rating box, the window's two handlers, the three results and the error
// box. The front end hands the box what the user did and shows what the calculator holds.
class Calculator : private RatingHandlers::Window, private NumEditBox::Owner
{
public:
    Calculator();

    NumEditBox &box() { return m_box; }
    const NumEditBox &box() const { return m_box; }
    // The results, top to bottom: teams of two, three and five.
    const std::array<std::string, 3> &results() const { return m_results; }
    // The text of the error box to show, empty while none is to open.
    const std::string &error() const { return m_error; }
    // The user has closed the error box.
    void closeError();

private:
    double readRating() override;
    void showResult(RatingHandlers::Team team, const std::string &text) override;
    void boxKeyPress(char &key) override { m_handlers.keyPress(key); }
    void boxChanged() override { m_handlers.change(); }
    void boxFailed(std::exception_ptr failure) override;

    NumEditBox m_box;
    RatingHandlers m_handlers;
    ErrorBox m_errorBox;
    std::array<std::string, 3> m_results {"0", "0", "0"};
    std::string m_error;
};

#endif // HANDLERS_CALCULATOR_H
