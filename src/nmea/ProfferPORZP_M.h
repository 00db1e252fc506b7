#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ProfferPORZP_MForm : public Form {
    Q_OBJECT
public:
    explicit ProfferPORZP_MForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
