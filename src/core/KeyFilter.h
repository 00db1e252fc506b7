// Runs FilterKeyPress (core/Conversions.h) of a mode on every character typed into an edit
// field: a character the filter swallows never reaches the field. Keys without a character
// (arrows, Delete) and editing commands (Ctrl+V and the like) pass as the field knows them.
#pragma once

class QLineEdit;

namespace zc {

void FilterKeys(QLineEdit* edit, int mode);

} // namespace zc
