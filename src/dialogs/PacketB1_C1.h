#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketB1_C1Form : public Form {
    Q_OBJECT
public:
    explicit PacketB1_C1Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
