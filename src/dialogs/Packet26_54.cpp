/*
 * Shows one bold, centred line of text, placed once in the constructor and set again in the
 * current language at each showing, so a language change takes effect at the next opening.
 */
#include "dialogs/Packet26_54.h"

#include "ui/Layout.h"

namespace zc {

namespace {

const ControlPlace kPlaces[] = {
    {"Label1", 16, 16, 299, 24, "Подтверждение связи!", "Connection is up!"},
};

} // namespace

Packet26_54Form::Packet26_54Form(ComPortModuleForm& main) : Form("Packet26_54Form"), main_(main) {
    Label1 = NewControl<QLabel>(this, "Label1");
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    PlaceControls(*this, kPlaces);
}

void Packet26_54Form::FormShow() {
    SetControlTexts(*this, kPlaces, English());
}

} // namespace zc
