#include "nmea/ProfferPORZP_M.h"

#include "ui/Layout.h"

namespace zc {

namespace {

// The answer's edits sit in GroupBox1.
const ControlPlace kPlaces[] = {
    {"GroupBox1", 192, 8, 176, 256, "Ответ"},
    {"LabeledEdit5", 8, 36, 160, 22, "Режим работы"},
    {"LabeledEdit1", 8, 80, 160, 22, "Режим COM1"},
    {"LabeledEdit2", 8, 124, 160, 22, "Скорость по COM1"},
    {"LabeledEdit3", 8, 168, 160, 22, "Режим COM2"},
    {"LabeledEdit4", 8, 212, 160, 22, "Скорость по COM2"},
};

} // namespace

ProfferPORZP_MForm::ProfferPORZP_MForm(ComPortModuleForm& main)
    : Form("ProfferPORZP_MForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Установка режима работы ПКИ (RZP,M)"));
    GroupBox1 = new GroupBox("GroupBox1", this);
    LabeledEdit5 = NewAnswerEdit(GroupBox1, "LabeledEdit5");
    LabeledEdit1 = NewAnswerEdit(GroupBox1, "LabeledEdit1");
    LabeledEdit2 = NewAnswerEdit(GroupBox1, "LabeledEdit2");
    LabeledEdit3 = NewAnswerEdit(GroupBox1, "LabeledEdit3");
    LabeledEdit4 = NewAnswerEdit(GroupBox1, "LabeledEdit4");
    PlaceControls(*this, kPlaces);
}

} // namespace zc
