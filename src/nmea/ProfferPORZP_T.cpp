#include "nmea/ProfferPORZP_T.h"

#include "nmea/ParameterGrid.h"

namespace zc {

ProfferPORZP_TForm::ProfferPORZP_TForm(ComPortModuleForm& main)
    : Form("ProfferPORZP_TForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Запрос на тест ПКИ (RZP,T)"));
    StringGrid1 = MakeParameterGrid(*this, {QString::fromUtf8("Результаты теста"),
                                           QString::fromUtf8("Версия ПМО"),
                                           QString::fromUtf8("Версия Монитора"),
                                           QString::fromUtf8("Версия Xilinx")});
}

} // namespace zc
