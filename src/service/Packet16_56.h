#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet16_56Form : public Form {
    Q_OBJECT
public:
    explicit Packet16_56Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
