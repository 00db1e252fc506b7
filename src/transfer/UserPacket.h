#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class UserPacketForm : public Form {
    Q_OBJECT
public:
    explicit UserPacketForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
