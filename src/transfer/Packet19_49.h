#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet19_49Form : public Form {
    Q_OBJECT
public:
    explicit Packet19_49Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
