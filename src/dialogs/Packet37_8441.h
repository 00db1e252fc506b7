#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet37_8441Form : public Form {
    Q_OBJECT
public:
    explicit Packet37_8441Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
