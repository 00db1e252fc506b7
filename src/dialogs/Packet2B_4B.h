// The UTC parameters dialog (request 0x2B, answer 0x4B): the relation of the GPS, GLONASS and UTC
// time scales, on the periodic protocol with the rate in an edit field, whose messages are
// Russian in both languages.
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

class Packet2B_4BForm : public Form {
    Q_OBJECT
public:
    explicit Packet2B_4BForm(ComPortModuleForm& main);

    QPushButton* Button1;      // the single request
    QCheckBox* CheckBox2;      // the periodic output, unticked at design
    LabeledEdit* LabeledEdit1; // the rate, "1"
    UpDown* UpDown1;           // steps the rate, 1 .. 255
    // Column 1 rows 1 to 12: A0, A1, t0t, WNt, deltatLS, WNLSF, DN, deltatLSF, the GPS
    // validity, NA, tc, the GLONASS validity.
    StringGrid* StringGrid1;
    // 1 after the single-request button: the next answer replies to it.
    uint8_t SingleAnswerWanted = 0;
    // The periodic protocol of the controls above; the decoder reports each 0x4B answer to it.
    PeriodicRequest* Periodic;

protected:
    void FormShow() override;
};

} // namespace zc
