// Keystroke to screen: from a key event reaching the rating box to the three results set and
// the window repainted, offscreen, over a realistic typing script. Prints the median and the
// spread in microseconds.

#include "controls/tvrnumedit.h"
#include "ui/tform1.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct Keystroke
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Ratings a player would try: typed, the sign toggled on and off for one of them, then
// selected and deleted to make room for the next.
std::vector<Keystroke> typingScript()
{
    std::vector<Keystroke> script;
    for (const char *rating : { "1500", "1850", "2200", "975", "3100", "75", "2703", "12" }) {
        for (const char *digit = rating; *digit; ++digit)
            script.push_back({ Qt::Key(Qt::Key_0 + (*digit - '0')) });
        if (rating[0] == '7') {
            script.push_back({ Qt::Key_Minus });
            script.push_back({ Qt::Key_Minus });
        }
        script.push_back({ Qt::Key_Home });
        script.push_back({ Qt::Key_End, Qt::ShiftModifier });
        script.push_back({ Qt::Key_Backspace });
    }
    return script;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    const std::vector<Keystroke> script = typingScript();
    std::vector<double> micros;
    constexpr int rounds = 200;
    for (int round = 0; round < rounds; ++round) {
        for (const Keystroke &keystroke : script) {
            const auto start = std::chrono::steady_clock::now();
            QTest::keyClick(form.VrNumEdit1, keystroke.key, keystroke.modifiers);
            // The repaint the key asked for, painted and flushed now rather than later.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    if (!form.VrNumEdit1->text().isEmpty()) {
        std::fprintf(stderr, "the script did not leave the box empty\n");
        return 1;
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double fraction) {
        return micros[std::size_t(fraction * (micros.size() - 1))];
    };
    std::printf("keystroke to screen over %zu keystrokes: median %.1f us, p90 %.1f us, "
                "p99 %.1f us, max %.1f us\n",
                micros.size(), at(0.5), at(0.9), at(0.99), micros.back());
    return 0;
}
