#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet26_54Form : public Form {
    Q_OBJECT
public:
    explicit Packet26_54Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
