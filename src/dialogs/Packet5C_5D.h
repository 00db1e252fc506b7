#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet5C_5DForm : public Form {
    Q_OBJECT
public:
    explicit Packet5C_5DForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
