#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet35_93Form : public Form {
    Q_OBJECT
public:
    explicit Packet35_93Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
