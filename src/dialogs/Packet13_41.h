#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet13_41Form : public Form {
    Q_OBJECT
public:
    explicit Packet13_41Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
