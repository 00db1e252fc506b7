#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ProfferPORZP_SForm : public Form {
    Q_OBJECT
public:
    explicit ProfferPORZP_SForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
