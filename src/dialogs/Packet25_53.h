#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet25_53Form : public Form {
    Q_OBJECT
public:
    explicit Packet25_53Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
