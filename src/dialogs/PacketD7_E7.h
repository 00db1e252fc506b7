// The extended preferences dialog: one receiver parameter at a time. The list picks the
// parameter; its request panel (the new value) and answer panel (filled by the decoder from the
// answer 0xE7) are shown, the others hidden, and the query 0xD7 with the parameter id goes out.
// "Set" sends the id with the new value in TemplateD7; a refused value shows why and sends
// nothing.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <cstdint>
#include <vector>

#include "ui/CheckList.h"
#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"
#include "ui/RadioGroup.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class PacketD7_E7Form : public Form {
    Q_OBJECT
public:
    explicit PacketD7_E7Form(ComPortModuleForm& main);

    // The parameter id of a list item (index 0 .. 16), 0 for none.
    static uint8_t ParameterId(int item);
    // The list item of a parameter id, -1 for an id the list does not hold.
    static int ItemOf(uint8_t id);

    QComboBox* ComboBox2; // the parameter list
    QPushButton* BitBtn1; // "Query"
    QPushButton* BitBtn2; // "Set"

    // 1: maximum acceleration
    GroupBox* GroupBox1;
    LabeledEdit* LabeledEdit1;
    GroupBox* GroupBox13;
    LabeledEdit* LabeledEdit7;
    // 2: navigation rate
    GroupBox* GroupBox14;
    QComboBox* ComboBox1;
    QLabel* Label12;
    GroupBox* GroupBox15;
    LabeledEdit* LabeledEdit8;
    // 3: pseudorange smoothing interval
    GroupBox* GroupBox17;
    QLineEdit* MaskEdit2;
    QLabel* Label1;
    GroupBox* GroupBox18;
    LabeledEdit* LabeledEdit9;
    // 4: loop categories
    QFrame* Panel1;
    LabeledEdit* LabeledEdit3;
    UpDown* UpDown1;
    LabeledEdit* LabeledEdit4;
    UpDown* UpDown2;
    QFrame* Panel3;
    LabeledEdit* LabeledEdit10;
    LabeledEdit* LabeledEdit11;
    // 5: time pulse
    QFrame* Panel2;
    QLabel* Label7;
    QLineEdit* MaskEdit1; // configuration code, hexadecimal
    RadioGroup* RadioGroup1;
    QLabel* Label8;
    QLineEdit* MaskEdit3; // pulse length, ns
    QFrame* Panel4;
    LabeledEdit* LabeledEdit12;
    LabeledEdit* LabeledEdit13;
    LabeledEdit* LabeledEdit14;
    // 6: cable delay
    GroupBox* GroupBox16;
    QLineEdit* Edit1;
    QLabel* StaticText6;
    GroupBox* GroupBox2;
    QLineEdit* Edit2;
    QLabel* StaticText7;
    // 7: navigation task mode
    QFrame* Panel5;
    GroupBox* GroupBox4; // RAIM
    GroupBox* GroupBox30;
    GroupBox* GroupBox5; // 2D
    GroupBox* GroupBox6; // single satellite
    QRadioButton* RadioButton13;
    QRadioButton* RadioButton14;
    QRadioButton* RadioButton15;
    QRadioButton* RadioButton16;
    QRadioButton* RadioButton17;
    QRadioButton* RadioButton18;
    QRadioButton* RadioButton19;
    QRadioButton* RadioButton20;
    QFrame* Panel9;
    GroupBox* GroupBox8;
    GroupBox* GroupBox31;
    GroupBox* GroupBox9;
    GroupBox* GroupBox10;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    // 8: differential correction mode
    GroupBox* GroupBox7;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox8;
    QCheckBox* CheckBox9;
    GroupBox* GroupBox11; // disabled: the answer boxes never change by a click
    QCheckBox* CheckBox6;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox10;
    QCheckBox* CheckBox11;
    QCheckBox* CheckBox12;
    // 9: channels per system
    QFrame* Panel7;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLineEdit* MaskEdit4;
    QLineEdit* MaskEdit5;
    QLineEdit* MaskEdit6;
    QFrame* Panel11;
    LabeledEdit* LabeledEdit23;
    LabeledEdit* LabeledEdit24;
    LabeledEdit* LabeledEdit25;
    // 10: discriminator
    GroupBox* GroupBox12;
    QRadioButton* RadioButton22;
    QRadioButton* RadioButton23;
    QFrame* Panel14;
    QLineEdit* Edit7;
    // 11: SBAS message 0 replacement
    GroupBox* GroupBox19;
    QLabel* Label6;
    QLineEdit* MaskEdit7;
    GroupBox* GroupBox3;
    QLineEdit* eSBAS0out;
    // 14: QZSS
    GroupBox* GroupBox20;
    StringGrid* StringGrid1;
    LabeledEdit* LabeledEdit5;
    GroupBox* GroupBox21;
    StringGrid* StringGrid2;
    LabeledEdit* LabeledEdit15;
    // 15: Galileo
    RadioGroup* RadioGroup2;
    StringGrid* StringGrid3;
    GroupBox* GroupBox29;
    StringGrid* StringGrid4;
    LabeledEdit* LabeledEdit16;
    // 16: phase correction
    QFrame* Panel13;
    LabeledEdit* LabeledEdit2;
    GroupBox* GroupBox22;
    LabeledEdit* LabeledEdit6;
    // 17 .. 19: signals
    GroupBox* GroupBox23;
    CheckList* CheckListBox1;
    GroupBox* GroupBox24;
    QTextEdit* RichEdit1;
    GroupBox* GroupBox25;
    CheckList* CheckListBox2;
    GroupBox* GroupBox26;
    QTextEdit* RichEdit2;
    GroupBox* GroupBox27;
    CheckList* CheckListBox3;
    GroupBox* GroupBox28;
    QTextEdit* RichEdit3;
    // 100: answer only
    QFrame* Panel12;
    LabeledEdit* LabeledEdit26;
    LabeledEdit* LabeledEdit27;
    LabeledEdit* LabeledEdit28;
    LabeledEdit* LabeledEdit29;
    LabeledEdit* LabeledEdit30;

    // 1 once any 0xE7 frame arrived.
    uint8_t AnswerReceived = 0;

    // Hides every request and answer panel.
    void HideParameterPanels();
    // Shows and lays out the chosen parameter's panels, sizes the form and sends its query.
    void ComboBox2Change();
    void BitBtn1Click();
    void BitBtn2Click();
    // "0" <-> "1"; any other text stays.
    static void ToggleGridBitCell(StringGrid& grid, int column, int row);
    // Shows the answer-only panel where it can be seen under the buttons.
    void ShowPanel12();

protected:
    void FormShow() override;

private:
    void LayOut(uint8_t id);
    void SendQuery();
    // The set request of a parameter: its data after the id, or nothing when a value is
    // refused (the message was shown).
    std::optional<std::vector<uint8_t>> SetData(uint8_t id);
    ComPortModuleForm& main_;
};

} // namespace zc
