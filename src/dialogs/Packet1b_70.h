// The software revision dialog (request 0x1B, answer 0x70).
#pragma once

#include <cstdint>

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class Packet1b_70Form : public Form {
    Q_OBJECT
public:
    explicit Packet1b_70Form(ComPortModuleForm& main);

    // Column 0 the titles, column 1 the answer's values (rows 0 to 6).
    StringGrid* StringGrid1;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
