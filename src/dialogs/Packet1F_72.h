#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet1F_72Form : public Form {
    Q_OBJECT
public:
    explicit Packet1F_72Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
