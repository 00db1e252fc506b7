#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketD0Form : public Form {
    Q_OBJECT
public:
    explicit PacketD0Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
