#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ProfferPORZP_TForm : public Form {
    Q_OBJECT
public:
    explicit ProfferPORZP_TForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
