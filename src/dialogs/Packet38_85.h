#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet38_85Form : public Form {
    Q_OBJECT
public:
    explicit Packet38_85Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
