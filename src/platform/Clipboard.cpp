/*
 * Copies a picture to the system clipboard, or hands it to the installed sink instead.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zc {

namespace {
ClipboardSink& Sink() {
    static ClipboardSink sink;
    return sink;
}
} // namespace

// The sink is asked before the null check, so it receives null images too, and its result is
// returned unchanged.
bool CopyImageToClipboard(const QImage& image) {
    if (Sink())
        return Sink()(image);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || image.isNull())
        return false;
    clipboard->setImage(image);
    return true;
}

void SetClipboardSinkForTests(ClipboardSink sink) {
    Sink() = std::move(sink);
}

} // namespace zc
