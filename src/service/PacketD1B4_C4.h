#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketD1B4_C4Form : public Form {
    Q_OBJECT
public:
    explicit PacketD1B4_C4Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
