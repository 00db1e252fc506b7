#include "nmea/ProfferMSK.h"

namespace zc {

ProfferMSKForm::ProfferMSKForm(ComPortModuleForm& main) : Form("ProfferMSKForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Установка частоты  и скорости передачи канала ПКИ (MSK)"));
    GroupBox2 = new QGroupBox(QString::fromUtf8("Ответ"), this);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox2->setGeometry(164, 4, 152, 160);
    struct Edit {
        LabeledEdit** member;
        const char* name;
        const char* label;
    } const edits[] = {
        {&LabeledEdit1, "LabeledEdit1", "Частота"},
        {&LabeledEdit2, "LabeledEdit2", "Режим работы по частоте"},
        {&LabeledEdit3, "LabeledEdit3", "Скорость"},
        {&LabeledEdit4, "LabeledEdit4", "Режим работы по скор."},
        {&LabeledEdit5, "LabeledEdit5", "Интервал выдачи"},
        {&LabeledEdit7, "LabeledEdit7", "Номер канала"},
    };
    int k = 0;
    for (const Edit& d : edits) {
        auto* e = new LabeledEdit(d.name, QString::fromUtf8(d.label), GroupBox2);
        e->setReadOnly(true);
        e->Place(8 + 72 * (k % 2), 32 + 44 * (k / 2), 64, 20);
        *d.member = e;
        ++k;
    }
}

} // namespace zc
