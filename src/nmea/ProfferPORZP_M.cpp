#include "nmea/ProfferPORZP_M.h"

namespace zc {

ProfferPORZP_MForm::ProfferPORZP_MForm(ComPortModuleForm& main)
    : Form("ProfferPORZP_MForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Установка режима работы ПКИ (RZP,M)"));
    GroupBox1 = new QGroupBox(QString::fromUtf8("Ответ"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(192, 8, 176, 256);
    struct Edit {
        LabeledEdit** member;
        const char* name;
        const char* label;
    } const edits[] = {
        {&LabeledEdit5, "LabeledEdit5", "Режим работы"},
        {&LabeledEdit1, "LabeledEdit1", "Режим COM1"},
        {&LabeledEdit2, "LabeledEdit2", "Скорость по COM1"},
        {&LabeledEdit3, "LabeledEdit3", "Режим COM2"},
        {&LabeledEdit4, "LabeledEdit4", "Скорость по COM2"},
    };
    int top = 36;
    for (const Edit& d : edits) {
        auto* e = new LabeledEdit(d.name, QString::fromUtf8(d.label), GroupBox1);
        e->setReadOnly(true);
        e->Place(8, top, 160, 22);
        *d.member = e;
        top += 44;
    }
}

} // namespace zc
