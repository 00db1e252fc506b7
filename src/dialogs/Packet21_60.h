// The DOPs and satellites dialog (request 0x21, answer 0x60). Its periodic output is started by
// every connection start, for the main window's summary: the box is ticked from the start, no
// answer changes it, and closing the dialog leaves the output running.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include <cstdint>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/PeriodicRequest.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet21_60Form : public Form {
    Q_OBJECT
public:
    explicit Packet21_60Form(ComPortModuleForm& main);

    QPushButton* Button1;      // the single request
    QCheckBox* CheckBox2;      // the periodic output, ticked at design
    LabeledEdit* LabeledEdit1; // the rate, "1"
    UpDown* UpDown1;           // steps the rate, 1 .. 255
    // Column 1 rows 1 to 5: GPS and GLONASS satellites used, HDOP, VDOP, PDOP.
    StringGrid* StringGrid1;
    // 1 after the single-request button: the next answer replies to it.
    uint8_t SingleAnswerWanted = 0;
    // The periodic protocol of the controls above; an answer only clears SingleAnswerWanted.
    PeriodicRequest* Periodic;

protected:
    void FormShow() override;
};

} // namespace zc
