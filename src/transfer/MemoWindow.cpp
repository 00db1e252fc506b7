/*
 * Builds a memo and the layout that keeps it filling its form when the window is resized.
 */
#include "transfer/MemoWindow.h"

#include <QVBoxLayout>

#include "ui/Form.h"
#include "ui/Layout.h"

namespace zc {

QPlainTextEdit* NewFillingMemo(Form& form, const char* name) {
    auto* memo = NewControl<QPlainTextEdit>(&form, name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Constructing the layout with the form installs it there, so the form must not have one
    // already.
    auto* fill = new QVBoxLayout(&form);
    const int margin = form.ByScale(4);
    fill->setContentsMargins(margin, margin, margin, margin);
    fill->addWidget(memo);
    return memo;
}

} // namespace zc
