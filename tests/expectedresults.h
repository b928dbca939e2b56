#ifndef TESTS_EXPECTEDRESULTS_H
#define TESTS_EXPECTEDRESULTS_H

#include "exceptions/exceptions.h"
#include "points/points.h"

#include <optional>
#include <string>

// The results the window must show for a rating, as one line for teams of two, three and
// five ("965 1117 1270"), or nothing where computing them fails, as the computation itself
// says by its error.
inline std::optional<std::string> expectedResults(double rating)
{
    try {
        const BracketPoints points = PointsForRating(rating);
        return points.text2v2 + ' ' + points.text3v3 + ' ' + points.text5v5;
    } catch (const EInvalidOp &) {
        return std::nullopt;
    }
}

#endif // TESTS_EXPECTEDRESULTS_H
