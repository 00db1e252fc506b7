#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet20_40Form : public Form {
    Q_OBJECT
public:
    explicit Packet20_40Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
