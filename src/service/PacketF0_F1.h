/*
 * Declares a dialog that holds only a reference to its main form.
 */
#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketF0_F1Form : public Form {
    Q_OBJECT
public:
    explicit PacketF0_F1Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
