#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet9AForm : public Form {
    Q_OBJECT
public:
    explicit Packet9AForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
