#include "transfer/ALM_Memo.h"

#include <QVBoxLayout>

#include "ui/Layout.h"

namespace zc {

ALM_MemoForm::ALM_MemoForm(ComPortModuleForm& main) : Form("ALM_MemoForm"), main_(main) {
    MemoALM = NewControl<QPlainTextEdit>(this, "MemoALM");
    MemoALM->setReadOnly(true);
    MemoALM->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* fill = new QVBoxLayout(this);
    // The memo takes the window but a narrow margin, which is the window's own area (caption
    // clicks).
    const int margin = ByScale(4);
    fill->setContentsMargins(margin, margin, margin, margin);
    fill->addWidget(MemoALM);
}

}  // namespace zc
