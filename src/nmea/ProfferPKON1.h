#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ProfferPKON1Form : public Form {
    Q_OBJECT
public:
    explicit ProfferPKON1Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

} // namespace zc
