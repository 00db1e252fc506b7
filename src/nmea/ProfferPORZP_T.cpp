/*
 * Sends the test request, either once from Button1 or with a repeat rate from CheckBox1, and shows
 * a grid for the results. Both paths end in SendTest, where an empty rate means no repetition.
 * Unticking the box from code runs CheckBox1Click again through the toggled signal, and the error
 * paths rely on this.
 */
#include "nmea/ProfferPORZP_T.h"

#include "core/CPModuleMainForm.h"
#include "core/NmeaSentence.h"
#include "nmea/ProfferFields.h"
#include "nmea/ParameterGrid.h"
#include "ui/DialogTexts.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// Below the grid (8, 8, 304, 110).
const ControlPlace kPlaces[] = {
    {"Button1", 8, 132, 75, 25, "Однократ."},
    {"CheckBox1", 92, 136, 84, 17, "Периодич."},
    {"LabeledEdit1", 184, 138, 40, 21, "Темп выдачи"},
    {"UpDown1", 224, 138, 16, 21},
};

} // namespace

// The grid is made and rescaled before the controls that are placed beneath it.
ProfferPORZP_TForm::ProfferPORZP_TForm(ComPortModuleForm& main)
    : Form("ProfferPORZP_TForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Запрос на тест ПКИ (RZP,T)"));
    StringGrid1 = MakeParameterGrid(*this, {QString::fromUtf8("Результаты теста"),
                                           QString::fromUtf8("Версия ПМО"),
                                           QString::fromUtf8("Версия Монитора"),
                                           QString::fromUtf8("Версия Xilinx")});
    RescaleStatusGrid(*this, *StringGrid1);
    Button1 = NewControl<QPushButton>(this, "Button1");
    CheckBox1 = NewControl<QCheckBox>(this, "CheckBox1");
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", {}, this);
    LabeledEdit1->setMaxLength(3);
    UpDown1 = new UpDown("UpDown1", LabeledEdit1, this);
    UpDown1->SetRange(1, 255, 1);
    PlaceControls(*this, kPlaces);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
}

// An empty rate still adds its field, so the sentence has the same number of fields in both cases.
void ProfferPORZP_TForm::SendTest(const QString& rate) {
    NmeaSentenceBuilder(main_, main_.Templates.NmeaTemplatePORZP).Field("T").Field(rate).Send();
}

// The same sentence as the one sent when the box is unticked.
void ProfferPORZP_TForm::Button1Click() {
    SendTest({});
}

// The rate is read only at the moment of ticking. Editing it later sends nothing from here; the
// box has to be unticked and ticked again.
void ProfferPORZP_TForm::CheckBox1Click() {
    if (!CheckBox1->isChecked()) {
        SendTest({});
        return;
    }
    const QString rate = LabeledEdit1->text();
    if (rate.isEmpty()) {
        ShowBadInput(kIntegerRequired, kProfferMessagesRussian); // the box stays ticked
        return;
    }
    if (!AllDigits(rate)) {
        ShowBadInput(kIntegerRequired, kProfferMessagesRussian);
        CheckBox1->setChecked(false); // sends the sentence without rate
        return;
    }
    const int v = rate.toInt(); // at most three digits
    // Three digits reach 999, so 0 and 256 to 999 are turned away here.
    if (v < 1 || v > 255) {
        ShowBadInput(kRange1To255, kProfferMessagesRussian);
        LabeledEdit1->setText("1");
        // Enters this method again with the box unticked, which sends the sentence without rate
        // before this call returns.
        CheckBox1->setChecked(false);
        return;
    }
    SendTest(rate);
}

} // namespace zc
