// The position and velocity dialog (request 0x27, answer 0x88). Its periodic output is started
// by every connection start as well, for the main window's summary, and keeps running when the
// dialog closes.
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

class Packet27_88Form : public Form {
    Q_OBJECT
public:
    explicit Packet27_88Form(ComPortModuleForm& main);

    QPushButton* Button1;      // the single request
    QCheckBox* CheckBox2;      // the periodic output, unticked at design
    LabeledEdit* LabeledEdit1; // the rate, "1"
    UpDown* UpDown1;           // steps the rate, 1 .. 255
    // Column 1 rows 1 to 11: the state vector; the titles of rows 1 to 3 follow its kind.
    StringGrid* StringGrid1;
    // 1 after the single-request button: the next answer replies to it.
    uint8_t SingleAnswerWanted = 0;
    // The periodic protocol of the controls above; the decoder reports each 0x88 answer to it.
    PeriodicRequest* Periodic;

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
