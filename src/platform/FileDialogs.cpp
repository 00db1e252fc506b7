/*
 * Asks for file names through Qt's dialogs, or through an installed answer function that takes
 * precedence.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>

namespace zc {

namespace {
FileDialogAnswer& Answer() {
    static FileDialogAnswer a;
    return a;
}
}  // namespace

// The answer function sees only `initial`; parent and filter matter to the real dialog alone.
QString AskSaveFileName(QWidget* parent, const QString& initial, const QString& filter) {
    if (Answer()) return Answer()(initial);
    return QFileDialog::getSaveFileName(parent, QString(), initial, filter);
}

QString AskOpenFileName(QWidget* parent, const QString& initial, const QString& filter) {
    if (Answer()) return Answer()(initial);
    return QFileDialog::getOpenFileName(parent, QString(), initial, filter);
}

void SetFileDialogAnswerForTests(FileDialogAnswer answer) { Answer() = std::move(answer); }

}  // namespace zc
