#include "nmea/ProfferPORZP_S.h"

namespace zc {

ProfferPORZP_SForm::ProfferPORZP_SForm(ComPortModuleForm& main)
    : Form("ProfferPORZP_SForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Синхронизац. каналов ПКИ (RZP,S)"));
    StringGrid1 = new StringGrid("StringGrid1", 2, 5, this);
    StringGrid1->SetDefaultRowHeight(20);
    StringGrid1->SetDefaultColWidth(148);
    StringGrid1->SetFixed(1, 1);
    StringGrid1->setGeometry(8, 8, 304, 110);
    StringGrid1->SetCell(0, 0, QString::fromUtf8("Параметр"));
    StringGrid1->SetCell(1, 0, QString::fromUtf8("Значение"));
    for (int r = 1; r <= 4; ++r)
        StringGrid1->SetCell(0, r, QString::fromUtf8("Синхронизация по каналу %1").arg(r));
}

} // namespace zc
