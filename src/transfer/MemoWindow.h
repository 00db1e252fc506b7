// The memo of the record windows: read-only, unwrapped, filling the window but a narrow margin,
// which stays the window's own area (caption clicks).
#pragma once

#include <QPlainTextEdit>

namespace zc {

class Form;

QPlainTextEdit* NewFillingMemo(Form& form, const char* name);

} // namespace zc
