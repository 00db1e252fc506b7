#include "nmea/ProfferMSK.h"

#include "ui/Layout.h"

namespace zc {

namespace {

// The answer's edits sit in GroupBox2, two to a row; the group spans the form, since its
// labels are too long for two columns in half of it.
const ControlPlace kPlaces[] = {
    {"GroupBox2", 8, 4, 304, 160, "Ответ"},
    {"LabeledEdit1", 8, 32, 64, 20, "Частота"},
    {"LabeledEdit2", 156, 32, 64, 20, "Режим работы по частоте"},
    {"LabeledEdit3", 8, 76, 64, 20, "Скорость"},
    {"LabeledEdit4", 156, 76, 64, 20, "Режим работы по скор."},
    {"LabeledEdit5", 8, 120, 64, 20, "Интервал выдачи"},
    {"LabeledEdit7", 156, 120, 64, 20, "Номер канала"},
};

} // namespace

ProfferMSKForm::ProfferMSKForm(ComPortModuleForm& main) : Form("ProfferMSKForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Установка частоты  и скорости передачи канала ПКИ (MSK)"));
    GroupBox2 = new GroupBox("GroupBox2", this);
    LabeledEdit1 = NewAnswerEdit(GroupBox2, "LabeledEdit1");
    LabeledEdit2 = NewAnswerEdit(GroupBox2, "LabeledEdit2");
    LabeledEdit3 = NewAnswerEdit(GroupBox2, "LabeledEdit3");
    LabeledEdit4 = NewAnswerEdit(GroupBox2, "LabeledEdit4");
    LabeledEdit5 = NewAnswerEdit(GroupBox2, "LabeledEdit5");
    LabeledEdit7 = NewAnswerEdit(GroupBox2, "LabeledEdit7");
    PlaceControls(*this, kPlaces);
}

} // namespace zc
