// The ephemeris memo window: one satellite's ephemeris as text, shown by the ephemeris dialog's
// satellite buttons; it stays open when that dialog closes.
#pragma once

#include <QPlainTextEdit>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class EFM_MemoForm : public Form {
    Q_OBJECT
public:
    explicit EFM_MemoForm(ComPortModuleForm& main);

    QPlainTextEdit* MemoEFM; // read-only, fills the window

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
