#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketD7_E7Form : public Form {
    Q_OBJECT
public:
    explicit PacketD7_E7Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
