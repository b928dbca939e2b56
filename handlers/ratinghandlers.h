#ifndef HANDLERS_RATINGHANDLERS_H
#define HANDLERS_RATINGHANDLERS_H

#include <array>
#include <string>
#include <string_view>

// The calculator window's two event handlers, for every front end. They reach the window only
// through its two operations, reading the rating and showing a result, and keep no state: the
// rating lives in the box's text and the results in what the window shows.
class RatingHandlers
{
public:
    // The result rows, top to bottom.
    enum class Team { TwoPlayers, ThreePlayers, FivePlayers };
    static constexpr std::array<const char *, 3> teamNames {"2 v 2", "3 v 3", "5 v 5"};

    // What the handlers need of a window.
    class Window
    {
    public:
        // The rating in the box. Throws EConvertError when its text is no number.
        virtual double readRating() = 0;
        // Shows a result's text in its row; the same text again changes nothing.
        virtual void showResult(Team team, const std::string &text) = 0;

    protected:
        ~Window() = default;
    };

    // The decimal separator is the user's, for the exponent form of huge results.
    explicit RatingHandlers(Window &window, std::string decimalSeparator = ".");

    // The key-press event: refuses a zero while the rating is below 1. Throws EConvertError
    // when the text is no number, whatever the key.
    void keyPress(char &key) const;
    // The change event: shows the points for the rating, five players first, all three or,
    // when reading or computing fails, none.
    void change() const;

    // What a screen reader says of the results shown, top to bottom: "2 v 2: 14, 3 v 3: 13,
    // 5 v 5: 11".
    static std::string resultsSentence(const std::array<std::string, 3> &shown);

private:
    Window &m_window;
    std::string m_decimalSeparator;
};

#endif // HANDLERS_RATINGHANDLERS_H
