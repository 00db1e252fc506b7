// Key filters of edit fields: every character typed into the field goes through a test with the
// field's text; a character the test refuses never reaches the field. Keys without a character
// (arrows, Delete) and editing commands (Ctrl+V and the like, control characters other than
// Backspace) pass as the field knows them.
#pragma once

#include <QChar>
#include <QString>

#include <functional>

class QLineEdit;

namespace zc {

using KeyAccept = std::function<bool(QChar key, const QString& text)>;
void FilterKeysWith(QLineEdit* edit, KeyAccept accept);

// FilterKeyPress (core/Conversions.h) of a mode: 1 digits and Backspace, 2 signed decimal.
void FilterKeys(QLineEdit* edit, int mode);

} // namespace zc
