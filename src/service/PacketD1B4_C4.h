// The analog part and antenna dialog: the analog-part switches (request 0xD1, no answer), the
// antenna selection (0xB4 -> 0xC4) and the GLONASS frequency plan (0x22 -> 0x4C). Only a click
// on a radio button sends; the answers tick the buttons from code, which sends nothing.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <cstdint>

#include "ui/Form.h"
#include "ui/GroupBox.h"

namespace zc {

class ComPortModuleForm;

class PacketD1B4_C4Form : public Form {
    Q_OBJECT
public:
    explicit PacketD1B4_C4Form(ComPortModuleForm& main);

    GroupBox* GroupBox1; // the analog-part switches
    QLabel* Label1;      // "RNV_L1"
    QLabel* Label2;      // "RGL_L1"
    QLabel* Label3;      // "RGL_L2"
    QLabel* Label4;      // "Аналог. часть"
    QLabel* Label5;      // "L1"
    QLabel* Label6;      // "L2"
    QFrame* Panel1;
    QRadioButton* RadioButton3; // RNV_L1 0
    QRadioButton* RadioButton4; // RNV_L1 1
    QFrame* Panel2;
    QRadioButton* RadioButton7; // RGL_L1 0
    QRadioButton* RadioButton8; // RGL_L1 1
    QFrame* Panel3;
    QRadioButton* RadioButton5; // RGL_L2 0
    QRadioButton* RadioButton6; // RGL_L2 1
    QFrame* Panel4;
    QRadioButton* RadioButton9;  // analog part off
    QRadioButton* RadioButton10; // analog part on
    GroupBox* GroupBox2;         // the antenna selection
    GroupBox* GroupBox3;         // "Ответ:", hidden until an answer
    QLineEdit* Edit1;            // the answered antenna
    GroupBox* GroupBox4;         // "Запрос:"
    QRadioButton* RadioButton11; // antenna 1
    QRadioButton* RadioButton12; // antenna 2
    QRadioButton* RadioButton1;  // frequency plan after 2005
    QRadioButton* RadioButton2;  // frequency plan before 2005

    // The answers: 0x4C (0 before 2005, 1 after) and 0xC4 (0 antenna 1, 1 antenna 2); other
    // values change nothing, but an antenna answer always shows its box.
    void ShowFreqPlan(uint8_t plan);
    void ShowAntennaSelection(uint8_t antenna);

protected:
    void FormShow() override;

private:
    // A click on one of the switch buttons: its pair's byte is its value, the other bytes are
    // the values of their ticked buttons.
    void SwitchClicked(QRadioButton* clicked);

    struct SwitchPair {
        QRadioButton* zero;
        QRadioButton* one;
    };
    std::array<SwitchPair, 4> switches_{};
    ComPortModuleForm& main_;
};

} // namespace zc
