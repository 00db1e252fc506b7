// File choosers go through FileDialogs so that tests can answer them.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zc {

// Asks for a file name to save to, starting at `initial`; empty when the operator cancels.
QString AskSaveFileName(QWidget* parent, const QString& initial, const QString& filter = {});
// Asks for an existing file to open; empty when the operator cancels.
QString AskOpenFileName(QWidget* parent, const QString& initial, const QString& filter = {});

// Tests answer the dialogs instead of the operator; an empty function restores the real ones.
using FileDialogAnswer = std::function<QString(const QString& initial)>;
void SetFileDialogAnswerForTests(FileDialogAnswer answer);

}  // namespace zc
