#include "handlers/ratinghandlers.h"

#include "points/points.h"

#include <utility>

RatingHandlers::RatingHandlers(Window &window, std::string decimalSeparator)
    : m_window(window)
    , m_decimalSeparator(std::move(decimalSeparator))
{ }

void RatingHandlers::keyPress(char &key) const
{
    // The rating is read before the key is looked at, so a text that is no number refuses
    // every key with the conversion error.
    if (m_window.readRating() < 1 && key == '0')
        key = '\0';
}

void RatingHandlers::change() const
{
    const BracketPoints points = PointsForRating(m_window.readRating(), m_decimalSeparator);
    m_window.showResult(Team::FivePlayers, points.text5v5);
    m_window.showResult(Team::ThreePlayers, points.text3v3);
    m_window.showResult(Team::TwoPlayers, points.text2v2);
}

std::string RatingHandlers::resultsSentence(const std::array<std::string, 3> &shown)
{
    std::string sentence;
    for (std::size_t row = 0; row < shown.size(); ++row) {
        if (row > 0)
            sentence += ", ";
        sentence += teamNames[row];
        sentence += ": ";
        sentence += shown[row];
    }
    return sentence;
}
