#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class PacketB2_C2Form : public Form {
    Q_OBJECT
public:
    explicit PacketB2_C2Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
