#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketD6_E6Form : public Form {
    Q_OBJECT
public:
    explicit PacketD6_E6Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
