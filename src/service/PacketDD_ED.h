#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketDD_EDForm : public Form {
    Q_OBJECT
public:
    explicit PacketDD_EDForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
