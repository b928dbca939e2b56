// Prints where the window shows its results, one box per line as WIDTHxHEIGHT+X+Y, for the
// end-to-end tests that read them off the screen.
#include "ui/tform1.h"

#include <cstdio>

int main()
{
    for (const TForm1::ResultRow &row : TForm1::resultRows) {
        const QRect &box = row.geometry;
        std::printf("%dx%d+%d+%d\n", box.width(), box.height(), box.x(), box.y());
    }
}
