#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class UserPacketOtvetForm : public Form {
    Q_OBJECT
public:
    explicit UserPacketOtvetForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
