// The main preferences dialog: the receiver's navigation-system set, datum, masks and filtration
// factor from the answer 0x51 (shown by the decoder in Panel1), and the request 0x0D that sets one
// group of them at a time. Showing the dialog asks for the answer.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QPushButton>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/RadioGroup.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet0d_51Form : public Form {
    Q_OBJECT
public:
    explicit Packet0d_51Form(ComPortModuleForm& main);

    // The answer panel, hidden until an answer and again when the dialog closes.
    QFrame* Panel1;
    LabeledEdit* LabeledEdit1; // navigation-system set name
    LabeledEdit* LabeledEdit2; // reserved
    LabeledEdit* LabeledEdit3; // datum name
    LabeledEdit* LabeledEdit7; // elevation mask
    LabeledEdit* LabeledEdit5; // minimum SNR
    LabeledEdit* LabeledEdit4; // RMS mask
    LabeledEdit* LabeledEdit6; // filtration factor

    // The group to set: 0 datum, 1 navigation systems, 2 masks, 3 filtration; none at showing.
    RadioGroup* RadioGroup1;
    QComboBox* ComboBox1;      // datum (the Russian list has code 254 too)
    QComboBox* ComboBox2;      // navigation-system set
    LabeledEdit* LabeledEdit8; // elevation mask, 0 .. 90
    UpDown* UpDown1;
    LabeledEdit* LabeledEdit11; // minimum SNR, 0 .. 255
    UpDown* UpDown3;
    LabeledEdit* LabeledEdit9; // maximum RMS, 0 .. 32767
    UpDown* UpDown2;
    LabeledEdit* LabeledEdit10; // filtration factor, a decimal number with a point
    QPushButton* Button1;       // sends the chosen group

    // Enables the controls of the chosen group and Button1, disables the others.
    void RadioGroup1Click();
    // The set request of the chosen group in Template0D; a value that fails its check shows why
    // and nothing is sent.
    void Button1Click();

    // The filtration text as its field keeps it: "0" for an empty text; otherwise only digits, a
    // "-" in first place and the first "." that is not in first place stay.
    static QString CleanFiltrationText(const QString& text);
    // The code of each item of ComboBox1 and ComboBox2, by index.
    static uint8_t DatumCode(int item);
    static uint8_t NavSystemCode(int item);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void LabeledEdit10Change();
    void SendMasks();
    void SendFiltration();
    ComPortModuleForm& main_;
};

} // namespace zc
