#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ALM_MemoForm : public Form {
    Q_OBJECT
public:
    explicit ALM_MemoForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
