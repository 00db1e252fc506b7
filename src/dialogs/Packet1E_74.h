#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet1E_74Form : public Form {
    Q_OBJECT
public:
    explicit Packet1E_74Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
