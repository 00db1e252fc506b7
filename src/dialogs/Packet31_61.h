#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet31_61Form : public Form {
    Q_OBJECT
public:
    explicit Packet31_61Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
