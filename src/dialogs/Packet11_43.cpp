/*
 * Sends the two forms of the self-test request and writes the English result lines into the memo.
 * The buttons differ in one data byte, and ShowReceiverTestResult formats an answer from its
 * arguments and the ChannelFailMask field.
 */
#include "dialogs/Packet11_43.h"

#include "core/CPModuleMainForm.h"
#include "decoder/tables/SelfTestLines.h"
#include "ui/Layout.h"

namespace zc {

namespace {

const ControlPlace kPlaces[] = {
    {"Memo1", 8, 8, 241, 209},
    {"Button1", 8, 226, 117, 25, "Выдать результаты", "Last result"},
    {"Button2", 132, 226, 117, 25, "Запуск теста", "Start test"},
};

} // namespace

Packet11_43Form::Packet11_43Form(ComPortModuleForm& main) : Form("Packet11_43Form"), main_(main) {
    Memo1 = NewControl<QPlainTextEdit>(this, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Button1 = NewControl<QPushButton>(this, "Button1");
    Button2 = NewControl<QPushButton>(this, "Button2");
    PlaceControls(*this, kPlaces);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void Packet11_43Form::FormShow() {
    SetControlTexts(*this, kPlaces, English());
    // Drops the lines of an earlier showing; no request goes out until a button is pressed.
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
    // ChannelFailMask is read here, so it must hold the answer's mask before the call. Any
    // non-zero kind selects test kind 0, and zero selects 2.
    for (const QString& line : SelfTestResultLines(true, kind != 0 ? 0 : 2, flags, ChannelFailMask))
        Memo1->appendPlainText(line);
}

} // namespace zc
