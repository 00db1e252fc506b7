#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet30_44Form : public Form {
    Q_OBJECT
public:
    explicit Packet30_44Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
