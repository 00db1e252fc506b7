// The channel measurements dialog (request 0x18, answer 0x48): the measurements of every receiver
// channel in a grid of two column groups, with the time values of the answer's header, once or
// as a periodic output.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"
#include "ui/PeriodicRequest.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet18_4849Form : public Form {
    Q_OBJECT
public:
    explicit Packet18_4849Form(ComPortModuleForm& main);

    GroupBox* GroupBox2;  // the request controls
    QPushButton* Button1; // the single request
    QCheckBox* CheckBox2; // the periodic output
    QLabel* Label1;
    QLineEdit* MaskEdit1; // the rate, 1 .. 255
    UpDown* UpDown1;
    GroupBox* GroupBox1;       // the answer's header:
    LabeledEdit* LabeledEdit2; // current time
    LabeledEdit* LabeledEdit3; // GPS week
    LabeledEdit* LabeledEdit4; // GPS time shift
    LabeledEdit* LabeledEdit5; // GLONASS time shift
    LabeledEdit* LabeledEdit6; // reference oscillator drift
    // 26 columns, two groups of 13; row 0 the titles, records from row 1.
    StringGrid* StringGrid1;

    uint8_t SingleAnswerWanted = 0;
    int32_t RowsPerGroup = 0; // records in the first column group, set at every showing
    // The periodic protocol of the controls above; the decoder reports each 0x48 to it.
    PeriodicRequest* Periodic;

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
    QWidget* column_; // the two group boxes, right of the grid
};

} // namespace zc
