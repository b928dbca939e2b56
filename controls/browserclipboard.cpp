/*
 * Asks the browser for its clipboard text and hands the answer to the one waiting callback. The
 * request stays in pendingRead until the promise settles, when one of the two functions bound into
 * the module takes it out.
 */
#include "controls/browserclipboard.h"

#include <QPointer>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <utility>

namespace {

struct PendingRead
{
    QPointer<QObject> receiver;
    std::function<void(const QString &)> done;
};

// The browser answers one read at a time, in order; a newer request replaces an older one.
PendingRead pendingRead;

void clipboardTextRead(emscripten::val text)
{
    // Emptied before the callback runs, so that a read requested from inside it is kept.
    const PendingRead read = std::exchange(pendingRead, {});
    if (read.receiver && read.done)
        read.done(QString::fromStdString(text.as<std::string>()));
}

void clipboardReadRefused(emscripten::val)
{
    pendingRead = {};
}

} // namespace

EMSCRIPTEN_BINDINGS(tessilor_browser_clipboard)
{
    emscripten::function("tessilorClipboardTextRead", &clipboardTextRead);
    emscripten::function("tessilorClipboardReadRefused", &clipboardReadRefused);
}

void readBrowserClipboard(QObject *receiver, std::function<void(const QString &text)> done)
{
    using emscripten::val;
    const val clipboard = val::global("navigator")["clipboard"];
    // Browsers leave navigator.clipboard undefined outside a secure context; done is then dropped
    // uncalled.
    if (clipboard.isUndefined() || clipboard["readText"].isUndefined())
        return;
    pendingRead = {receiver, std::move(done)};
    clipboard.call<val>("readText")
        .call<val>("then", val::module_property("tessilorClipboardTextRead"))
        .call<val>("catch", val::module_property("tessilorClipboardReadRefused"));
}
