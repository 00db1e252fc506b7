#include "dialogs/Packet1b_70.h"

namespace zc {

Packet1b_70Form::Packet1b_70Form(ComPortModuleForm& main) : Form("Packet1b_70Form"), main_(main) {
    resize(314, 226);
    StringGrid1 = new StringGrid("StringGrid1", 2, 7, this);
    StringGrid1->SetDefaultRowHeight(18);
    StringGrid1->SetDefaultColWidth(140);
    StringGrid1->SetFixed(1, 0);
    StringGrid1->setGeometry(8, 8, 298, 176);
}

} // namespace zc
