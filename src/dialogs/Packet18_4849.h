#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet18_4849Form : public Form {
    Q_OBJECT
public:
    explicit Packet18_4849Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
