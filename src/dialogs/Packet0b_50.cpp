#include "dialogs/Packet0b_50.h"

namespace zc {

Packet0b_50Form::Packet0b_50Form(ComPortModuleForm& main) : Form("Packet0b_50Form"), main_(main) {
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(8, 8, 345, 112);
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", QString::fromUtf8("Номер порта"), Panel1);
    LabeledEdit2 = new LabeledEdit("LabeledEdit2", QString::fromUtf8("Скорость обмена"), Panel1);
    LabeledEdit3 = new LabeledEdit("LabeledEdit3", QString::fromUtf8("Тип протокол"), Panel1);
    int left = 8;
    for (LabeledEdit* e : {LabeledEdit1, LabeledEdit2, LabeledEdit3}) {
        e->setReadOnly(true);
        e->Place(left, 56, 104, 24);
        left += 112;
    }
    Panel1->hide();

    ComboBoxPort = new QComboBox(this);
    ComboBoxPort->setObjectName("ComboBoxPort");
    ComboBoxPort->addItems({"0", "1", "2"});
    ComboBoxPort->setCurrentIndex(0);
    ComboBoxPort->setGeometry(16, 160, 104, 24);
}

} // namespace zc
