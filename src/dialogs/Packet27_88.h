// The position and velocity dialog (request 0x27, answer 0x88).
#pragma once

#include <cstdint>

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class Packet27_88Form : public Form {
    Q_OBJECT
public:
    explicit Packet27_88Form(ComPortModuleForm& main);

    // Column 1 rows 1 to 11: the state vector; the titles of rows 1 to 3 follow its kind.
    StringGrid* StringGrid1;
    // 1 after the single-request button: the next answer replies to it.
    uint8_t SingleAnswerWanted = 0;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
