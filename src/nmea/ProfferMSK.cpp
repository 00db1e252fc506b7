#include "nmea/ProfferMSK.h"

#include "ui/Layout.h"

namespace zc {

namespace {

// The answer's edits sit in GroupBox2.
const ControlPlace kPlaces[] = {
    {"GroupBox2", 164, 4, 152, 160, "Ответ"},
    {"LabeledEdit1", 8, 32, 64, 20, "Частота"},
    {"LabeledEdit2", 80, 32, 64, 20, "Режим работы по частоте"},
    {"LabeledEdit3", 8, 76, 64, 20, "Скорость"},
    {"LabeledEdit4", 80, 76, 64, 20, "Режим работы по скор."},
    {"LabeledEdit5", 8, 120, 64, 20, "Интервал выдачи"},
    {"LabeledEdit7", 80, 120, 64, 20, "Номер канала"},
};

} // namespace

ProfferMSKForm::ProfferMSKForm(ComPortModuleForm& main) : Form("ProfferMSKForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Установка частоты  и скорости передачи канала ПКИ (MSK)"));
    GroupBox2 = NewControl<QGroupBox>(this, "GroupBox2");
    LabeledEdit1 = NewAnswerEdit(GroupBox2, "LabeledEdit1");
    LabeledEdit2 = NewAnswerEdit(GroupBox2, "LabeledEdit2");
    LabeledEdit3 = NewAnswerEdit(GroupBox2, "LabeledEdit3");
    LabeledEdit4 = NewAnswerEdit(GroupBox2, "LabeledEdit4");
    LabeledEdit5 = NewAnswerEdit(GroupBox2, "LabeledEdit5");
    LabeledEdit7 = NewAnswerEdit(GroupBox2, "LabeledEdit7");
    PlaceControls(*this, kPlaces);
}

} // namespace zc
