#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet01Form : public Form {
    Q_OBJECT
public:
    explicit Packet01Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
