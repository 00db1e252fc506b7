/*
 * Declares a form that keeps a main window reference and adds no controls.
 */
#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ProfferPONAVForm : public Form {
    Q_OBJECT
public:
    explicit ProfferPONAVForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

} // namespace zc
