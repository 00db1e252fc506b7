// The BINR settings dialog (request 0xB2, answer 0xC2): the receiver's BINR mode word, whose CRC
// bit also steers the link's own framing.
#pragma once

#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"

namespace zc {

class ComPortModuleForm;

class PacketB2_C2Form : public Form {
    Q_OBJECT
public:
    explicit PacketB2_C2Form(ComPortModuleForm& main);

    GroupBox* GroupBox1;        // CRC block
    QRadioButton* RadioButton1; // off, ticked at design
    QRadioButton* RadioButton2; // on (mode bit 1)
    GroupBox* GroupBox3;        // height reference
    QRadioButton* RadioButton3; // above the geoid, ticked at design
    QRadioButton* RadioButton4; // above the ellipsoid (mode bit 2)
    GroupBox* GroupBox2;        // coordinate kind
    QRadioButton* RadioButton5; // latitude, longitude, height, ticked at design
    QRadioButton* RadioButton6; // X, Y, Z (mode bit 3)
    GroupBox* GroupBox4;        // the receiver's answer
    LabeledEdit* LabeledEdit1;  // answered CRC state
    LabeledEdit* LabeledEdit2;  // answered height reference
    LabeledEdit* LabeledEdit3;  // answered coordinate kind
    QPushButton* Button1;       // query
    QPushButton* Button2;       // set

    // 1 from a set without the CRC bit while the link ran with the CRC block until the next
    // received chunk, before which the link drops the block.
    uint8_t CrcOffRequested = 0;

    void Button1Click();
    void Button2Click();

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
