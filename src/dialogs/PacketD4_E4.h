// The technological channel measurements dialog (request 0xD4, answer 0xE4): the compact
// measurements of every receiver channel in a grid of two column groups, with the time data of
// the answer's header, once or as a periodic output.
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

class PacketD4_E4Form : public Form {
    Q_OBJECT
public:
    explicit PacketD4_E4Form(ComPortModuleForm& main);

    QPushButton* Button1; // the single request
    QCheckBox* CheckBox1; // the periodic output
    QLabel* Label1;
    QLineEdit* MaskEdit1; // the rate, 1 .. 255
    UpDown* UpDown1;
    GroupBox* GroupBox1;       // the header's time data:
    LabeledEdit* LabeledEdit2; // formation interval
    LabeledEdit* LabeledEdit3; // time scale
    LabeledEdit* LabeledEdit4; // time of week
    LabeledEdit* LabeledEdit5; // week
    LabeledEdit* LabeledEdit6; // GPS to GLONASS time difference
    LabeledEdit* LabeledEdit7; // the number of records, below the box
    // 14 columns, two groups of 7; row 0 the titles, records from row 1.
    StringGrid* StringGrid1;

    uint8_t SingleAnswerWanted = 0;
    int32_t RowsPerGroup = 0; // records in the first column group, set at every showing
    // The periodic protocol of the controls above; the decoder reports each 0xE4 to it.
    PeriodicRequest* Periodic;

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
    QWidget* column_; // the controls right of the grid
};

} // namespace zc
