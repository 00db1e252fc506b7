#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet39_87Form : public Form {
    Q_OBJECT
public:
    explicit Packet39_87Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
