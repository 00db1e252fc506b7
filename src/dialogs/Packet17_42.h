#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet17_42Form : public Form {
    Q_OBJECT
public:
    explicit Packet17_42Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
