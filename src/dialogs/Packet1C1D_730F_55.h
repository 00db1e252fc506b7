#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet1C1D_730F_55Form : public Form {
    Q_OBJECT
public:
    explicit Packet1C1D_730F_55Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
