#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketEA_DAForm : public Form {
    Q_OBJECT
public:
    explicit PacketEA_DAForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
