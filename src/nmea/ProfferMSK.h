#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ProfferMSKForm : public Form {
    Q_OBJECT
public:
    explicit ProfferMSKForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
