// The time and frequency dialog (request 0x1F, answer 0x72): output on at every showing, on and
// off by its buttons; closing leaves an output that is on running.
#pragma once

#include <QPushButton>

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class Packet1F_72Form : public Form {
    Q_OBJECT
public:
    explicit Packet1F_72Form(ComPortModuleForm& main);

    QPushButton* Button1; // "Enable output"
    QPushButton* Button2; // "Disable output"
    // Column 1 rows 1 to 6: time of week, week, PPS time scale, clock frequency shift, PPS
    // offset, leap seconds; rows 7 and 8 reserved. Hidden at every showing until an answer comes.
    StringGrid* StringGrid1;

protected:
    void FormShow() override;

private:
    void Button1Click() { SendOutput(true); }
    void Button2Click() { SendOutput(false); }
    void SendOutput(bool on);
    ComPortModuleForm& main_;
};

} // namespace zc
