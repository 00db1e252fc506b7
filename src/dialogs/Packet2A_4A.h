#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet2A_4AForm : public Form {
    Q_OBJECT
public:
    explicit Packet2A_4AForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
