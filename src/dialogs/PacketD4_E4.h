#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketD4_E4Form : public Form {
    Q_OBJECT
public:
    explicit PacketD4_E4Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
