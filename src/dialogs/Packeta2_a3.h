#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packeta2_a3Form : public Form {
    Q_OBJECT
public:
    explicit Packeta2_a3Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
