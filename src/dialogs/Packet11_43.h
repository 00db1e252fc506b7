#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet11_43Form : public Form {
    Q_OBJECT
public:
    explicit Packet11_43Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
