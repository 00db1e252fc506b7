#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ProfferPORZCForm : public Form {
    Q_OBJECT
public:
    explicit ProfferPORZCForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
