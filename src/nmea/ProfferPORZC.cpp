#include "nmea/ProfferPORZC.h"

namespace zc {

ProfferPORZCForm::ProfferPORZCForm(ComPortModuleForm& main)
    : Form("ProfferPORZCForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Устан. критериев достовер."));
    GroupBox2 = new QGroupBox(QString::fromUtf8("Ответ"), this);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox2->setGeometry(192, 8, 176, 328);
    LabeledEdit** const edits[] = {&LabeledEdit8,  &LabeledEdit9,  &LabeledEdit10, &LabeledEdit11,
                                   &LabeledEdit12, &LabeledEdit13, &LabeledEdit14};
    const char* const labels[] = {
        "Прогноз СКО", "HDOP", "PDOP", "GDOP", "VDOP", "Количество НКА", "Время устар. диф"};
    for (int k = 0; k < 7; ++k) {
        auto* e = new LabeledEdit("LabeledEdit" + QString::number(8 + k),
                                  QString::fromUtf8(labels[k]), GroupBox2);
        e->setReadOnly(true);
        e->Place(8, 36 + 44 * k, 160, 22);
        *edits[k] = e;
    }
    GroupBox2->hide();
}

} // namespace zc
