#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packeta0_a1TabForm : public Form {
    Q_OBJECT
public:
    explicit Packeta0_a1TabForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
