#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet2B_4BForm : public Form {
    Q_OBJECT
public:
    explicit Packet2B_4BForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
