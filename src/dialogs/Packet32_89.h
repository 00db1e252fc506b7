// The position and time entry dialog (request 0x32, answer 0x89).
#pragma once

#include <cstdint>

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class Packet32_89Form : public Form {
    Q_OBJECT
public:
    explicit Packet32_89Form(ComPortModuleForm& main);

    // The receiver's echo of the entered values, rows 1 to 9; hidden until the first answer.
    StringGrid* StringGrid1;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
