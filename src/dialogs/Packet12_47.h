// The satellite use dialog (request 0x12, answer 0x47): for every GPS satellite 1 to 32 and
// GLONASS satellite 1 to 24 whether the receiver may use it; allows or bans one satellite.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <cstdint>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet12_47Form : public Form {
    Q_OBJECT
public:
    explicit Packet12_47Form(ComPortModuleForm& main);

    QLabel* StaticText1;       // caption of the system choice
    QComboBox* ComboBox1;      // "GPS" (item 0) or "GLONASS"
    LabeledEdit* LabeledEdit1; // the satellite number, digits only
    UpDown* UpDown1;           // steps the number within the system's range
    QLabel* Label2;            // caption of the two buttons
    QPushButton* BitBtn1;      // allow; Enter presses it
    QPushButton* BitBtn2;      // ban; Esc presses it
    // Column 1 GPS, column 2 GLONASS, row n the satellite n; the answer writes the states.
    StringGrid* StringGrid1;

    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // 1 GPS, 2 GLONASS.
    uint8_t System() const;
    void SendUse(uint32_t number, uint8_t use);
    ComPortModuleForm& main_;
};

} // namespace zc
