#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet12_47Form : public Form {
    Q_OBJECT
public:
    explicit Packet12_47Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
