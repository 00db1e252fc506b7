#include "dialogs/Packet21_60.h"

namespace zc {

Packet21_60Form::Packet21_60Form(ComPortModuleForm& main) : Form("Packet21_60Form"), main_(main) {
    StringGrid1 = new StringGrid("StringGrid1", 2, 6, this);
    StringGrid1->SetDefaultRowHeight(18);
    StringGrid1->SetDefaultColWidth(140);
    StringGrid1->SetFixed(1, 0);
    StringGrid1->setGeometry(8, 8, 291, 150);
}

} // namespace zc
