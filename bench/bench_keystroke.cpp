// Keystroke to screen: from a key event reaching the rating box to the three results set and
// the window repainted, offscreen, over a realistic typing script, beside the same script
// typed into the floor window. Prints the median and the spread in microseconds.

#include "controls/tvrnumedit.h"
#include "floorwindow.h"
#include "ui/tform1.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    for (const char *rating : {"1500", "1850", "2200", "975", "3100", "75", "2703", "12"}) {
        for (const char *digit = rating; *digit; ++digit)
            script.push_back({Qt::Key(Qt::Key_0 + (*digit - '0'))});
        if (rating[0] == '7') {
            script.push_back({Qt::Key_Minus});
            script.push_back({Qt::Key_Minus});
        }
        script.push_back({Qt::Key_Home});
        script.push_back({Qt::Key_End, Qt::ShiftModifier});
        script.push_back({Qt::Key_Backspace});
    }
    return script;
}

// Each keystroke's time, sorted.
std::vector<double> timeKeystrokes(QWidget &window, QLineEdit *edit)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::exit(1);
    const std::vector<Keystroke> script = typingScript();
    std::vector<double> micros;
    constexpr int rounds = 200;
    for (int round = 0; round < rounds; ++round) {
        for (const Keystroke &keystroke : script) {
            const auto start = std::chrono::steady_clock::now();
            QTest::keyClick(edit, keystroke.key, keystroke.modifiers);
            // The repaint the key asked for, painted and flushed now rather than later.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    if (!edit->text().isEmpty()) {
        std::fprintf(stderr, "the script did not leave the box empty\n");
        std::exit(1);
    }
    window.hide();
    std::sort(micros.begin(), micros.end());
    return micros;
}

double at(const std::vector<double> &sorted, double fraction)
{
    return sorted[std::size_t(fraction * double(sorted.size() - 1))];
}

void print(const char *name, const std::vector<double> &micros)
{
    std::printf("%-10s keystroke to screen over %zu keystrokes: median %.1f us, p90 %.1f us, "
                "p99 %.1f us, max %.1f us\n",
                name, micros.size(), at(micros, 0.5), at(micros, 0.9), at(micros, 0.99),
                micros.back());
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    FloorWindow floor;
    TForm1 form;
    const std::vector<double> floorMicros = timeKeystrokes(floor.window, floor.edit);
    const std::vector<double> formMicros = timeKeystrokes(form, form.VrNumEdit1);
    print("floor", floorMicros);
    print("tessilor", formMicros);
    std::printf("tessilor / floor: median %.2fx\n", at(formMicros, 0.5) / at(floorMicros, 0.5));
    return 0;
}
