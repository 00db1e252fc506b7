/*
 * Declares a form without controls that holds a main window reference.
 */
#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet1DForm : public Form {
    Q_OBJECT
public:
    explicit Packet1DForm(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
