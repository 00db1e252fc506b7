#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ProfferProizvolForm : public Form {
    Q_OBJECT
public:
    explicit ProfferProizvolForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

} // namespace zc
