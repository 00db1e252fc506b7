// The satellites-in-use dialog (request 0x35, answer 0x93): the receiver's solution status word,
// the GPS, GLONASS and SBAS satellites used in the solution and the excluded satellites with
// their range errors. The status window explains the status word bit by bit; it opens when the
// status cell is selected and closes with the dialog. Closing leaves the periodic output running.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <vector>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/PeriodicRequest.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet35_93Form : public Form {
    Q_OBJECT
public:
    explicit Packet35_93Form(ComPortModuleForm& main);

    QPushButton* BitBtn_SV93;          // the single request
    QCheckBox* CheckBox_SV93;          // the periodic output, unticked at design
    LabeledEdit* LabeledEdit_SV93;     // the rate, "1", digits only
    UpDown* UpDown_SV93;               // 1 .. 255
    QLabel* Label_Use;                 // "Satellites in use"
    QLabel* Label_Out;                 // "Excluded satellites"
    StringGrid* StringGrid_SV93;       // status word and the satellites in use, rows 0 .. 3
    StringGrid* StringGrid_Out;        // one column per excluded satellite after the titles
    QPushButton* Button1;              // invisible
    std::vector<uint8_t> RequestFrame; // 10 35 period 10 03
    // Never set: the answers never tick the box.
    uint8_t SingleAnswerWanted = 0;
    PeriodicRequest* Periodic;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    std::optional<uint8_t> CheckBox_SV93Rate();
    Form* StatusWindow() const;
    ComPortModuleForm& main_;
};

} // namespace zc
