// The internal statistics dialog (request 0x30, answer 0x44): the output rate, statistics on or
// off, continue or restart the collection, the observation period; the answer's state and mean
// position in a grid. Showing and closing send nothing: the output runs from "Send inquiry"
// until "Cancel".
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

// An angle in radians as whole degrees (rounded down), the degree sign and the minutes with five
// decimals: -0.5 degrees shows -1, the sign and 30.00000. None for an angle that is not finite or
// whose degrees exceed the integers' range: its cell keeps what it showed.
std::optional<QString> RadiansToDegMin(double radians);

class Packet30_44Form : public Form {
    Q_OBJECT
public:
    explicit Packet30_44Form(ComPortModuleForm& main);

    GroupBox* GroupBox_Zapros;
    LabeledEdit* LabeledEdit_vid44; // the output rate, 1 .. 255
    UpDown* UpDown1;
    LabeledEdit* LabeledEdit_obs; // the observation period in seconds, 1 .. 255
    UpDown* UpDown2;
    QCheckBox* CheckBox_stat;         // statistics on or off
    QRadioButton* RadioButton_st_pr;  // continue the collection
    QRadioButton* RadioButton_st_zan; // start it again
    QPushButton* BitBtn_Zapros;       // "Send inquiry"
    QPushButton* BitBtn_Otmena;       // "Cancel"
    StringGrid* StringGrid30_44;      // column 1 rows 1 to 9: the answer
    // 10 30 rate statistics mode period 10 03; the data bytes keep their last values.
    std::vector<uint8_t> RequestFrame;

    void BitBtn_ZaprosClick();
    void BitBtn_OtmenaClick();

protected:
    void FormShow() override;

private:
    void CheckBox_statClick();
    struct FieldMessages;
    std::optional<uint8_t> CheckField(LabeledEdit* field, const FieldMessages& m);
    void BlankValues();
    ComPortModuleForm& main_;
};

} // namespace zc
