// The GDOP forecast dialog (request 0xB1, answer 0xC1; Russian only). The operator gives a date
// and hour, a GDOP value, a place and optionally a satellite system and an elevation mask; the
// request goes out in the main window's template, and the receiver's intervals fill the grid
// (decoder/DopForecast.h). Showing the dialog copies the place from the main window's summary.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <optional>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"
#include "ui/SpinEdit.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class PacketB1_C1Form : public Form {
    Q_OBJECT
public:
    explicit PacketB1_C1Form(ComPortModuleForm& main);

    GroupBox* GroupBox1;
    QLabel* StaticText1;
    SpinEdit* CSpinEdit1; // year
    QLabel* StaticText2;
    SpinEdit* CSpinEdit2; // month
    QLabel* StaticText3;
    SpinEdit* CSpinEdit3; // day
    QLabel* StaticText4;
    SpinEdit* CSpinEdit4; // hour
    LabeledEdit* LabeledEdit5; // GDOP
    QLabel* StaticText6;
    QLineEdit* Edit1; // latitude degrees
    UpDown* UpDown1;
    QLineEdit* Edit3; // latitude minutes
    QRadioButton* RadioButton1; // N
    QRadioButton* RadioButton2; // S
    QLabel* StaticText7;
    QLineEdit* Edit2; // longitude degrees
    UpDown* UpDown2;
    QLineEdit* Edit4; // longitude minutes
    QFrame* Panel1;
    QRadioButton* RadioButton3; // E
    QRadioButton* RadioButton4; // W
    LabeledEdit* LabeledEdit8; // height, m
    QCheckBox* CheckBox1;      // the optional system and elevation mask
    QComboBox* ComboBox1;
    QLabel* StaticText5;
    SpinEdit* CSpinEdit5; // elevation mask
    QPushButton* Button1;
    StringGrid* StringGrid1; // the forecast, hidden until an answer with intervals
    QLabel* Label1;          // an answer without intervals

    void Button1Click();
    void CheckBox1Click();

    // The normalisation of a spin field's text: empty gives `empty`; otherwise the digits of the
    // text, when they make a number within min .. max, else `outOfRange`. None for a text that
    // holds no digit at all (the conversion's message is shown and the text stays).
    struct SpinRule {
        int min, max;
        const char* empty;
        const char* outOfRange;
    };
    static std::optional<QString> NormalisedSpinText(const QString& text, const SpinRule& rule);

protected:
    void FormShow() override;

private:
    void CopyPlaceFromMain();
    // The request's data (33 or 35 bytes); nullopt after a refusal, its message shown.
    std::optional<size_t> BuildRequest(uint8_t* data);

    ComPortModuleForm& main_;
};

} // namespace zc
