/*
 * Turns the receiver's time mark output on when the dialog is shown and off when it closes, and
 * lets the operator do the same by hand. Both ways end in SendOutput, which sends request 0x25
 * with one data byte. The radio buttons only show the state: their ticks are set here but never
 * read.
 */
#include "dialogs/Packet25_53.h"

#include <QEvent>

#include "core/CPModuleMainForm.h"
#include "ui/Layout.h"
#include "ui/ValueGrid.h"

namespace zc {

namespace {

// The design client area is 324 x 132: the grid on the left, the two buttons beside it.
const ControlPlace kPlaces[] = {
    {"StringGrid1", 4, 4, 195, 113},
    {"RadioButton1", 208, 20, 112, 17, "Включить выдачу"},
    {"RadioButton2", 208, 48, 112, 17, "Отмена выдачи"},
};

const char* const kTitles[] = {"Параметр", "Время, мс", "№ недели", "Отклон. О.Г.", "Решение"};

} // namespace

Packet25_53Form::Packet25_53Form(ComPortModuleForm& main) : Form("Packet25_53Form"), main_(main) {
    RadioButton1 = NewControl<QRadioButton>(this, "RadioButton1");
    RadioButton2 = NewControl<QRadioButton>(this, "RadioButton2");
    StringGrid1 = NewValueGrid(*this, 5, 22, 80, 110);
    SetGridFontForScale(*this, *StringGrid1, 10);
    for (int row = 0; row < 5; ++row)
        StringGrid1->SetCell(0, row, QString::fromUtf8(kTitles[row]));
    StringGrid1->SetCell(1, 0, QString::fromUtf8("Значение"));
    PlaceControls(*this, kPlaces);
    // No signal of the buttons is connected; this filter is the one way from them to a request, so
    // setChecked in FormShow and FormClose sends nothing.
    RadioButton1->installEventFilter(this);
    RadioButton2->installEventFilter(this);
}

void Packet25_53Form::FormShow() {
    // The tick alone sends nothing, so the request follows explicitly.
    RadioButton1->setChecked(true);
    SendOutput(true);
    StringGrid1->hide();
}

void Packet25_53Form::FormClose() {
    SendOutput(false);
    RadioButton2->setChecked(true);
}

bool Packet25_53Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == RadioButton1)
            RadioButton1MouseUp();
        else if (watched == RadioButton2)
            RadioButton2MouseUp();
    }
    // The request has gone out before the button itself handles the release.
    return Form::eventFilter(watched, event);
}

void Packet25_53Form::RadioButton1MouseUp() {
    SendOutput(true);
}

void Packet25_53Form::RadioButton2MouseUp() {
    SendOutput(false);
}

void Packet25_53Form::SendOutput(bool on) {
    main_.SendRequest(main_.Templates.Template25, {static_cast<uint8_t>(on ? 0x01 : 0x00)});
}

} // namespace zc
