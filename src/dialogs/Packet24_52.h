// The satellites-in-view dialog (request 0x24, answer 0x52): one grid row per satellite the
// receiver sees, once or as a periodic output, and the sky plot window that draws the same
// satellites. The decoder writes the grid and the plot whether the dialog is visible or not.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

#include "ui/Form.h"
#include "ui/PeriodicRequest.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;
class Packet24_52Form_ris;

class Packet24_52Form : public Form {
    Q_OBJECT
public:
    explicit Packet24_52Form(ComPortModuleForm& main);

    QPushButton* Button1;    // the single request
    QCheckBox* CheckBox2;    // the periodic output
    QLabel* Label2;          // the rate's caption
    QLineEdit* MaskEdit1;    // the rate, 1 .. 255, digits only
    UpDown* UpDown1;         // steps the rate (UpDown1Click)
    QCheckBox* CheckBox_ris; // shows or hides the sky plot window
    QLabel* Label1;          // "Unable to calculate": an answer without satellites
    StringGrid* StringGrid1; // the satellites, hidden until an answer with satellites
    QLabel* Label3;          // a blank strip at the top
    // 1 after the single-request button: the next answer replies to it.
    uint8_t SingleAnswerWanted = 0;
    // The periodic protocol of the controls above; the decoder reports each 0x52 with records.
    PeriodicRequest* Periodic;

    // The sky plot window, once the program has built it.
    Packet24_52Form_ris* SkyPlot() const;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    std::optional<uint8_t> CheckBox2Rate();
    void UpDown1Click(bool up);
    void CheckBox_risClick();
    ComPortModuleForm& main_;
};

} // namespace zc
