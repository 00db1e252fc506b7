#include "nmea/ProfferPORZP_T.h"

namespace zc {

ProfferPORZP_TForm::ProfferPORZP_TForm(ComPortModuleForm& main)
    : Form("ProfferPORZP_TForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Запрос на тест ПКИ (RZP,T)"));
    StringGrid1 = new StringGrid("StringGrid1", 2, 5, this);
    StringGrid1->SetDefaultRowHeight(20);
    StringGrid1->SetDefaultColWidth(148);
    StringGrid1->SetFixed(1, 1);
    StringGrid1->setGeometry(8, 8, 304, 110);
    StringGrid1->SetCell(0, 0, QString::fromUtf8("Параметр"));
    StringGrid1->SetCell(1, 0, QString::fromUtf8("Значение"));
    const char* const titles[] = {"Результаты теста", "Версия ПМО", "Версия Монитора",
                                  "Версия Xilinx"};
    for (int r = 1; r <= 4; ++r)
        StringGrid1->SetCell(0, r, QString::fromUtf8(titles[r - 1]));
}

} // namespace zc
