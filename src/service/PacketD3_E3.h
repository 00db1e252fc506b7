#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketD3_E3Form : public Form {
    Q_OBJECT
public:
    explicit PacketD3_E3Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
