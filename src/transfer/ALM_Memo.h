// The almanac memo window: one satellite's almanac as text, shown by the almanac dialog's
// satellite buttons and closed with that dialog.
#pragma once

#include <QPlainTextEdit>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ALM_MemoForm : public Form {
    Q_OBJECT
public:
    explicit ALM_MemoForm(ComPortModuleForm& main);

    QPlainTextEdit* MemoALM; // read-only, fills the window

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
