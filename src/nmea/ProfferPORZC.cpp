#include "nmea/ProfferPORZC.h"

#include "ui/Layout.h"

namespace zc {

namespace {

// The answer's edits sit in GroupBox2.
const ControlPlace kPlaces[] = {
    {"GroupBox2", 192, 8, 176, 328, "Ответ"},
    {"LabeledEdit8", 8, 36, 160, 22, "Прогноз СКО"},
    {"LabeledEdit9", 8, 80, 160, 22, "HDOP"},
    {"LabeledEdit10", 8, 124, 160, 22, "PDOP"},
    {"LabeledEdit11", 8, 168, 160, 22, "GDOP"},
    {"LabeledEdit12", 8, 212, 160, 22, "VDOP"},
    {"LabeledEdit13", 8, 256, 160, 22, "Количество НКА"},
    {"LabeledEdit14", 8, 300, 160, 22, "Время устар. диф"},
};

} // namespace

ProfferPORZCForm::ProfferPORZCForm(ComPortModuleForm& main)
    : Form("ProfferPORZCForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Устан. критериев достовер."));
    GroupBox2 = new GroupBox("GroupBox2", this);
    LabeledEdit8 = NewAnswerEdit(GroupBox2, "LabeledEdit8");
    LabeledEdit9 = NewAnswerEdit(GroupBox2, "LabeledEdit9");
    LabeledEdit10 = NewAnswerEdit(GroupBox2, "LabeledEdit10");
    LabeledEdit11 = NewAnswerEdit(GroupBox2, "LabeledEdit11");
    LabeledEdit12 = NewAnswerEdit(GroupBox2, "LabeledEdit12");
    LabeledEdit13 = NewAnswerEdit(GroupBox2, "LabeledEdit13");
    LabeledEdit14 = NewAnswerEdit(GroupBox2, "LabeledEdit14");
    PlaceControls(*this, kPlaces);
    GroupBox2->hide();
}

} // namespace zc
