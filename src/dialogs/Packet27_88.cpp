#include "dialogs/Packet27_88.h"

namespace zc {

Packet27_88Form::Packet27_88Form(ComPortModuleForm& main) : Form("Packet27_88Form"), main_(main) {
    StringGrid1 = new StringGrid("StringGrid1", 2, 12, this);
    StringGrid1->SetDefaultRowHeight(18);
    StringGrid1->SetDefaultColWidth(140);
    StringGrid1->SetFixed(1, 0);
    StringGrid1->setGeometry(8, 8, 314, 218);
}

} // namespace zc
