// The last position solution dialog (request 0x37, answers 0x84 and 0x41) and the layout it
// shares with its twin, the extrapolated position dialog (Packet38_85): the solution in
// StringGrid1, the heading and speed answers that come with it in StringGrid2, and a spin edit
// for the rate of the periodic output.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <cstdint>

#include "ui/Form.h"
#include "ui/PeriodicRequest.h"
#include "ui/SpinEdit.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class PositionSolutionForm : public Form {
    Q_OBJECT
public:
    QPushButton* Button1; // the single request
    QCheckBox* CheckBox1; // the periodic output, unticked at design
    QLabel* StaticText1;  // the rate's label
    SpinEdit* CSpinEdit1; // the rate, 1 .. 255; its value goes out without a check
    // Column 1 rows 1 to 5: the position (titles of rows 1 to 3 by its kind), time and RMS.
    StringGrid* StringGrid1;
    // Column 1 rows 0 to 2: heading, speed and time of the 0x41 answers shown while visible.
    StringGrid* StringGrid2;
    // 1 after the single-request button: the next answer replies to it.
    uint8_t SingleAnswerWanted = 0;
    // The periodic protocol of the controls above; the decoder reports each solution to it.
    PeriodicRequest* Periodic;

    // The rate text after a change: empty becomes "1"; otherwise its digits alone when they
    // read as 1 .. 255, else "1"; none when the text holds no digit at all (the text stays).
    static std::optional<QString> CleanRateText(const QString& text);

protected:
    PositionSolutionForm(const char* className, PeriodicOptions options);
    void FormShow() override;

private:
    // Cleans the rate text on every change; sends nothing.
    void CSpinEdit1Change();
};

class Packet37_8441Form : public PositionSolutionForm {
    Q_OBJECT
public:
    explicit Packet37_8441Form(ComPortModuleForm& main);
};

} // namespace zc
