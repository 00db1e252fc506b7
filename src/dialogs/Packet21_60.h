// The DOPs and satellites dialog (request 0x21, answer 0x60).
#pragma once

#include <cstdint>

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class Packet21_60Form : public Form {
    Q_OBJECT
public:
    explicit Packet21_60Form(ComPortModuleForm& main);

    // Column 1 rows 1 to 5: GPS and GLONASS satellites used, HDOP, VDOP, PDOP.
    StringGrid* StringGrid1;
    // 1 after the single-request button: the next answer replies to it.
    uint8_t SingleAnswerWanted = 0;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
