#include "dialogs/Packet26_54.h"

namespace zc {

Packet26_54Form::Packet26_54Form(ComPortModuleForm& main) : Form("Packet26_54Form"), main_(main) {
    // Designed for 331 x 82 at 96 pixels per inch; the label scales with the window.
    Label1 = new QLabel(QString::fromUtf8("Подтверждение связи!"), this);
    Label1->setObjectName("Label1");
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(ByScale(16), ByScale(16), ByScale(299), ByScale(24));
}

void Packet26_54Form::FormShow() {
    Label1->setText(English() ? QStringLiteral("Connection is up!")
                              : QString::fromUtf8("Подтверждение связи!"));
}

} // namespace zc
