#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet23_46Form : public Form {
    Q_OBJECT
public:
    explicit Packet23_46Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
