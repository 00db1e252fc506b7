#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet0d_51Form : public Form {
    Q_OBJECT
public:
    explicit Packet0d_51Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
