#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet9c_9dForm : public Form {
    Q_OBJECT
public:
    explicit Packet9c_9dForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
