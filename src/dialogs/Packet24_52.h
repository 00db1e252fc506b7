#pragma once

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet24_52Form : public Form {
    Q_OBJECT
public:
    explicit Packet24_52Form(ComPortModuleForm& main);

private:
    ComPortModuleForm& main_;
};

}  // namespace zc
