// The position and time entry dialog (request 0x32, answer 0x89). The operator types a position
// with its RMS error and, optionally, a date and time and a velocity; "Send" builds the request
// of 32, 44 or 68 bytes in the main window's template. The receiver echoes the values in 0x89,
// which the decoder writes into the answer grid.
#pragma once

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <functional>
#include <optional>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

// The PC's local date and time, which fill the time and date fields.
using PcClock = std::function<QDateTime()>;

// The lenient readings of a typed text: leading blanks, an optional sign and the number up to
// the first character that is not part of it; no number reads as 0. The integer is held in 64
// bits and saturates there, so a digit string of any length keeps its sign and its size. The
// decimal value takes digits with an optional fraction after '.' and an optional exponent; one
// beyond the range of double reads as an infinity.
int64_t TextIntegerValue(const QString& text);
double TextDecimalValue(const QString& text);

class Packet32_89Form : public Form {
    Q_OBJECT
public:
    // `clock` gives the PC's local time (the system clock when empty).
    explicit Packet32_89Form(ComPortModuleForm& main, PcClock clock = {});

    GroupBox* GroupBox1;  // the request
    GroupBox* GroupBox2;  // the answer
    QLabel* Label1;       // "Latitude:"
    QLabel* Label2;       // "Longitude:"
    QLabel* StaticText1;  // "Degrees"
    QLabel* StaticText2;  // "Part of minutes"
    QLineEdit* MaskEdit1; // latitude degrees
    UpDown* UpDown1;
    QLineEdit* MaskEdit2;       // latitude minutes
    QRadioButton* RadioButton1; // N
    QRadioButton* RadioButton2; // S
    QLineEdit* MaskEdit3;       // longitude degrees
    UpDown* UpDown2;
    QLineEdit* MaskEdit4; // longitude minutes
    QFrame* Panel1;
    QRadioButton* RadioButton3; // E
    QRadioButton* RadioButton4; // W
    QLabel* StaticText3;        // "Height:"
    QLineEdit* MaskEdit5;       // height, m
    QLabel* StaticText5;        // "rms, m:"
    QLineEdit* MaskEdit6;       // RMS error, m
    QCheckBox* CheckBox1;       // send the time
    QLineEdit* MaskEdit7;       // hours
    UpDown* UpDown3;
    QLineEdit* MaskEdit8; // minutes
    UpDown* UpDown4;
    QLineEdit* MaskEdit9; // seconds
    UpDown* UpDown5;
    QLabel* StaticTextDate;
    QLineEdit* EditDate1; // day
    UpDown* UpDownDate1;
    QLineEdit* EditDate2; // month
    UpDown* UpDownDate2;
    QLineEdit* MaskEdit10; // year
    UpDown* UpDownDate3;
    QCheckBox* CheckBox2; // send the velocity
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* MaskEdit11; // velocity along latitude
    QLineEdit* MaskEdit12; // along longitude
    QLineEdit* MaskEdit13; // vertical
    QPushButton* Button1;  // "Send"
    // The receiver's echo of the entered values, rows 1 to 9; hidden until the first answer.
    StringGrid* StringGrid1;

    // "Send": checks the fields in order and sends the request, or shows why not.
    void Button1Click();

protected:
    void FormShow() override;

private:
    void CheckBox1Click();
    void CheckBox2Click();
    void FillFromClock();
    void EnableTimeAndDate(bool on);
    void EnableVelocity(bool on);
    void SetGridTitles(bool english);
    // Builds the data of the request; nullopt after a refusal (its message shown).
    std::optional<size_t> BuildRequest(uint8_t* data);

    ComPortModuleForm& main_;
    PcClock clock_;
};

} // namespace zc
