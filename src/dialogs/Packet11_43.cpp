#include "dialogs/Packet11_43.h"

#include "core/CPModuleMainForm.h"
#include "decoder/tables/SelfTestLines.h"

namespace zc {

Packet11_43Form::Packet11_43Form(ComPortModuleForm& main) : Form("Packet11_43Form"), main_(main) {
    // Designed for 265 x 299 at 96 pixels per inch; the controls scale with the window.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setGeometry(ByScale(8), ByScale(8), ByScale(241), ByScale(209));
    Button1 = new QPushButton(QString::fromUtf8("Выдать результаты"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(ByScale(8), ByScale(226), ByScale(117), ByScale(25));
    Button2 = new QPushButton(QString::fromUtf8("Запуск теста"), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(ByScale(132), ByScale(226), ByScale(117), ByScale(25));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void Packet11_43Form::FormShow() {
    const bool en = English();
    Button1->setText(en ? QStringLiteral("Last result") : QString::fromUtf8("Выдать результаты"));
    Button2->setText(en ? QStringLiteral("Start test") : QString::fromUtf8("Запуск теста"));
    Memo1->clear();
}

void Packet11_43Form::SendTest(uint8_t data) {
    main_.SendRequest(main_.Templates.Template11, {data});
}

void Packet11_43Form::Button1Click() {
    SendTest(0x00);
}

void Packet11_43Form::Button2Click() {
    SendTest(0x01);
}

void Packet11_43Form::ShowReceiverTestResult(uint8_t flags, int32_t kind) {
    Memo1->clear();
    for (const QString& line : SelfTestResultLines(true, kind != 0 ? 0 : 2, flags, ChannelFailMask))
        Memo1->appendPlainText(line);
}

} // namespace zc
