#include "dialogs/Packet32_89.h"

namespace zc {

Packet32_89Form::Packet32_89Form(ComPortModuleForm& main) : Form("Packet32_89Form"), main_(main) {
    StringGrid1 = new StringGrid("StringGrid1", 2, 10, this);
    StringGrid1->SetDefaultRowHeight(18);
    StringGrid1->SetDefaultColWidth(140);
    StringGrid1->SetFixed(1, 0);
    StringGrid1->setGeometry(8, 150, 298, 222);
    StringGrid1->hide();
}

} // namespace zc
