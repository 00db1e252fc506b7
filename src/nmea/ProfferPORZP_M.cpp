/*
 * Builds the mode dialog and turns its five request controls into one sentence when Button1 is
 * pressed. The constructor creates the controls first and only then places them, since
 * PlaceControls works on the finished form with the table whose names repeat those given at
 * construction. Button1Click reads the request controls afresh at each press, so nothing typed is
 * stored between presses.
 */
#include "nmea/ProfferPORZP_M.h"

#include "core/CPModuleMainForm.h"
#include "core/NmeaSentence.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The request's controls sit in GroupBox2, the answer's edits in GroupBox1.
const ControlPlace kPlaces[] = {
    {"GroupBox2", 8, 8, 176, 256, "Запрос"},
    {"ComboBox1", 8, 36, 160, 22},
    {"LabeledEdit6", 8, 80, 160, 22, "Режим COM1"},
    {"LabeledEdit7", 8, 124, 160, 22, "Скорость по COM1"},
    {"LabeledEdit8", 8, 168, 160, 22, "Режим COM2"},
    {"LabeledEdit9", 8, 212, 160, 22, "Скорость по COM2"},
    {"Button1", 8, 272, 100, 25, "Установить"},
    {"GroupBox1", 192, 8, 176, 256, "Ответ"},
    {"LabeledEdit5", 8, 36, 160, 22, "Режим работы"},
    {"LabeledEdit1", 8, 80, 160, 22, "Режим COM1"},
    {"LabeledEdit2", 8, 124, 160, 22, "Скорость по COM1"},
    {"LabeledEdit3", 8, 168, 160, 22, "Режим COM2"},
    {"LabeledEdit4", 8, 212, 160, 22, "Скорость по COM2"},
};

// Two rates of at most 30 characters keep the sentence within its 100 bytes (the modes give
// one character each).
constexpr int kFieldMaxLength = 30;

// Qt's parent owns the new edit, so the returned pointer is never deleted here. The length limit
// is set before the preset and also holds for what the operator types later.
LabeledEdit* NewRequestEdit(QWidget* parent, const char* name, const char* text) {
    auto* e = new LabeledEdit(QString::fromLatin1(name), {}, parent);
    e->setMaxLength(kFieldMaxLength);
    e->setText(QString::fromLatin1(text));
    return e;
}

} // namespace

// The order of creation inside each group follows the order of the table, top to bottom.
ProfferPORZP_MForm::ProfferPORZP_MForm(ComPortModuleForm& main)
    : Form("ProfferPORZP_MForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Установка режима работы ПКИ (RZP,M)"));
    GroupBox2 = new GroupBox("GroupBox2", this);
    ComboBox1 = NewControl<QComboBox>(GroupBox2, "ComboBox1");
    ComboBox1->addItems({"M", "S", "D"});
    // Index 1 of M, S, D is "S", so a dialog left untouched asks for S.
    ComboBox1->setCurrentIndex(1);
    LabeledEdit6 = NewRequestEdit(GroupBox2, "LabeledEdit6", "1");
    LabeledEdit7 = NewRequestEdit(GroupBox2, "LabeledEdit7", "9600");
    LabeledEdit8 = NewRequestEdit(GroupBox2, "LabeledEdit8", "1");
    LabeledEdit9 = NewRequestEdit(GroupBox2, "LabeledEdit9", "9600");
    Button1 = NewControl<QPushButton>(this, "Button1");
    GroupBox1 = new GroupBox("GroupBox1", this);
    LabeledEdit5 = NewAnswerEdit(GroupBox1, "LabeledEdit5");
    LabeledEdit1 = NewAnswerEdit(GroupBox1, "LabeledEdit1");
    LabeledEdit2 = NewAnswerEdit(GroupBox1, "LabeledEdit2");
    LabeledEdit3 = NewAnswerEdit(GroupBox1, "LabeledEdit3");
    LabeledEdit4 = NewAnswerEdit(GroupBox1, "LabeledEdit4");
    PlaceControls(*this, kPlaces);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// With the presets untouched the fields are M, S, 1, 9600, 1, 9600. An edit left empty gives an
// empty field, which keeps the later ones in their positions.
void ProfferPORZP_MForm::Button1Click() {
    // The order of the Field calls is the order in the sentence. This first "M" is fixed and marks
    // the kind of request; the operating mode follows it and may be M as well.
    NmeaSentenceBuilder(main_, main_.Templates.NmeaTemplatePORZP)
        .Field("M")
        .Field(ComboBox1->currentText().left(1))
        .Field(LabeledEdit6->text().left(1))
        .Field(LabeledEdit7->text())
        .Field(LabeledEdit8->text().left(1))
        .Field(LabeledEdit9->text())
        .Send();
}

} // namespace zc
