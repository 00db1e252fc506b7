// The system clipboard goes through Clipboard so that tests can read what was copied and make a
// copy fail.
#pragma once

#include <QImage>

#include <functional>

namespace zc {

// Puts a picture on the clipboard; false when there is no clipboard to take it.
bool CopyImageToClipboard(const QImage& image);

// Tests take the copies instead of the system; an empty function restores the real clipboard.
using ClipboardSink = std::function<bool(const QImage& image)>;
void SetClipboardSinkForTests(ClipboardSink sink);

} // namespace zc
