#ifndef CONTROLS_BROWSERCLIPBOARD_H
#define CONTROLS_BROWSERCLIPBOARD_H

#include <QObject>
#include <QString>

#include <functional>

// The system clipboard's text in the browser, where Qt sees it only in a paste event (Ctrl+V):
// a page reads it by asking the browser, which may ask the user, and answers later. Calls
// back with the text unless the receiver is gone by then; calls nothing when the browser
// refuses or has no clipboard to read.
void readBrowserClipboard(QObject *receiver, std::function<void(const QString &text)> done);

#endif // CONTROLS_BROWSERCLIPBOARD_H
