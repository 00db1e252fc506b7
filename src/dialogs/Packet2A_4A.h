// The ionospheric parameters dialog (request 0x2A, answer 0x4A): the eight coefficients of the
// ionospheric model and their validity, on the periodic protocol with the rate in an edit field.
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

class Packet2A_4AForm : public Form {
    Q_OBJECT
public:
    explicit Packet2A_4AForm(ComPortModuleForm& main);

    QPushButton* Button1;      // the single request
    QCheckBox* CheckBox2;      // the periodic output, unticked at design
    LabeledEdit* LabeledEdit1; // the rate, "1"
    UpDown* UpDown1;           // steps the rate, 1 .. 255
    // Column 1 rows 1 to 9: a0 to a3, b0 to b3, the validity.
    StringGrid* StringGrid1;
    // 1 after the single-request button: the next answer replies to it.
    uint8_t SingleAnswerWanted = 0;
    // The periodic protocol of the controls above; the decoder reports each 0x4A answer to it.
    PeriodicRequest* Periodic;

protected:
    void FormShow() override;
};

} // namespace zc
