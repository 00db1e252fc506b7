// The GF and SCO solution dialog (request 0x31, answer 0x61): HDOP, VDOP, TDOP and six RMS
// errors of position and velocity in a grid. The periodic box is ticked at every showing and
// stays ticked when the dialog closes, so the receiver keeps sending.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/PeriodicRequest.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet31_61Form : public Form {
    Q_OBJECT
public:
    explicit Packet31_61Form(ComPortModuleForm& main);

    QPushButton* BitBtn31_61;          // the single request
    QCheckBox* CheckBox31_61;          // the periodic output, unticked at design
    LabeledEdit* LabeledEdit31_61;     // the rate, "1"
    UpDown* UpDown_SV93;               // 1 .. 255
    StringGrid* StringGrid31_61;       // column 1 rows 1 to 9: the answer
    std::vector<uint8_t> RequestFrame; // 10 31 period 10 03
    uint8_t SingleAnswerWanted = 0;    // never set: the answers never tick the box
    PeriodicRequest* Periodic;

protected:
    void FormShow() override;

private:
    std::optional<uint8_t> CheckBox31_61Rate();
    ComPortModuleForm& main_;
};

} // namespace zc
