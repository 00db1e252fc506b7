#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class EFM_MemoForm : public Form {
    Q_OBJECT
public:
    explicit EFM_MemoForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
