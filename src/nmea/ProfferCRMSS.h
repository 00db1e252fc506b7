#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ProfferCRMSSForm : public Form {
    Q_OBJECT
public:
    explicit ProfferCRMSSForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
