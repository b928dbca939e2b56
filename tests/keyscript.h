#ifndef TESTS_KEYSCRIPT_H
#define TESTS_KEYSCRIPT_H

#include "controls/tvrnumedit.h"
#include "menuentries.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>

#include <memory>

// Plays a script of user actions into a rating box through real events:
//   "5", "-", "a", " "            the key of that character
//   "Backspace", "Delete", "Left", "Right", "Home", "End", "Enter", "Esc", "Insert", "Tab"
//   "Ctrl+V", "Ctrl+H", "Ctrl+Insert", "Shift+Left", "Alt+Backspace", "Meta+Backspace", "Keypad5",
//   "Keypad-"
//   "SelectAll"                   Home, then Shift+End
//   "Dead^"                       the dead circumflex key
//   "Paste:text"                  text on the clipboard, then Shift+Insert
//   "Menu:Undo", "Menu:Paste"...  that entry of the box's context menu
//   "Commit:text"                 text committed by an input method
//   "Screen reader:text"          the whole text replaced through the accessibility interface
inline void playKeyScript(TVrNumEdit *edit, const QStringList &script)
{
    static const QHash<QString, Qt::Key> namedKeys {
        {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete},
        {"Left", Qt::Key_Left},           {"Right", Qt::Key_Right},
        {"Home", Qt::Key_Home},           {"End", Qt::Key_End},
        {"Enter", Qt::Key_Return},        {"Esc", Qt::Key_Escape},
        {"Insert", Qt::Key_Insert},       {"Tab", Qt::Key_Tab},
    };
    for (const QString &step : script) {
        if (step.size() == 1) {
            QTest::keyClick(edit, step.front().toLatin1());
        } else if (namedKeys.contains(step)) {
            QTest::keyClick(edit, namedKeys.value(step));
        } else if (step.startsWith("Ctrl+") && namedKeys.contains(step.mid(5))) {
            QTest::keyClick(edit, namedKeys.value(step.mid(5)), Qt::ControlModifier);
        } else if (step.startsWith("Ctrl+")) {
            const QChar letter = step.back();
            QTest::keyClick(edit, Qt::Key(Qt::Key_A + (letter.unicode() - u'A')),
                            Qt::ControlModifier);
        } else if (step.startsWith("Shift+") && namedKeys.contains(step.mid(6))) {
            QTest::keyClick(edit, namedKeys.value(step.mid(6)), Qt::ShiftModifier);
        } else if (step.startsWith("Alt+") && namedKeys.contains(step.mid(4))) {
            QTest::keyClick(edit, namedKeys.value(step.mid(4)), Qt::AltModifier);
        } else if (step.startsWith("Meta+") && namedKeys.contains(step.mid(5))) {
            QTest::keyClick(edit, namedKeys.value(step.mid(5)), Qt::MetaModifier);
        } else if (step.startsWith("Keypad")) {
            const QChar key = step.back();
            QTest::keyClick(edit, Qt::Key(key.unicode()), Qt::KeypadModifier);
        } else if (step == "Dead^") {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Dead_Circumflex, Qt::NoModifier);
            QApplication::sendEvent(edit, &press);
        } else if (step == "SelectAll") {
            QTest::keyClick(edit, Qt::Key_Home);
            QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
        } else if (step.startsWith("Paste:")) {
            QApplication::clipboard()->setText(step.mid(6));
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (step.startsWith("Commit:")) {
            QInputMethodEvent commit;
            commit.setCommitString(step.mid(7));
            QApplication::sendEvent(edit, &commit);
        } else if (step.startsWith("Screen reader:")) {
            QAccessibleInterface *box = QAccessible::queryAccessibleInterface(edit);
            QVERIFY(box && box->editableTextInterface() && box->textInterface());
            box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(),
                                                      step.mid(14));
            // The write runs once the screen reader has had its answer.
            QCoreApplication::sendPostedEvents(edit, QEvent::MetaCall);
        } else if (step.startsWith("Menu:")) {
            const std::unique_ptr<QMenu> menu(edit->createEditMenu());
            QAction *found = menuEntry(*menu, step.mid(5));
            QVERIFY2(found, qPrintable("no context menu entry " + step.mid(5)));
            found->trigger();
        } else {
            QFAIL(qPrintable("unknown script step " + step));
        }
    }
}

#endif // TESTS_KEYSCRIPT_H
