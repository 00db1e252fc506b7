#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PKI_ControlForm : public Form {
    Q_OBJECT
public:
    explicit PKI_ControlForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

} // namespace zc
