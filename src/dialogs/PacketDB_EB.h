#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketDB_EBForm : public Form {
    Q_OBJECT
public:
    explicit PacketDB_EBForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
