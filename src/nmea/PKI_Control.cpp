#include "nmea/PKI_Control.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/CPModuleMainForm.h"
#include "core/NmeaSentence.h"
#include "ui/Layout.h"

namespace zc {

namespace {

const ControlPlace kPlaces[] = {
    {"LabeledEdit1", 8, 24, 180, 21, "Предложение NMEA"},
    {"Button1", 8, 56, 100, 25, "Установить"},
    {"Label6", 8, 96, 180, 13},
};

} // namespace

PKI_ControlForm::PKI_ControlForm(ComPortModuleForm& main) : Form("PKI_ControlForm"), main_(main) {
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", {}, this);
    LabeledEdit1->setMaxLength(kPkiTextMaxLength);
    LabeledEdit1->setText("$GPMSK,287.5,M,200,M,5,1");
    Button1 = NewControl<QPushButton>(this, "Button1");
    Label6 = NewControl<QLabel>(this, "Label6");
    PlaceControls(*this, kPlaces);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void PKI_ControlForm::Button1Click() {
    // The request's data: the text closed as a sentence is ("*", the XOR of every character
    // after the first as two upper-case digits, CR LF).
    const QByteArray text = NmeaWireBytes(LabeledEdit1->text());
    std::array<char, kPkiTextMaxLength + kNmeaClosingLength> data{};
    // The edit's maximum length keeps every text within the template (one byte a character).
    if (text.size() > kPkiTextMaxLength)
        return;
    const int p = static_cast<int>(text.size());
    std::copy_n(text.constData(), p, data.begin());
    const int n = CloseNmeaSentence(data.data(), static_cast<int>(data.size()), p, main_.Data);
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    main_.SendRequest(main_.Templates.TemplateD8, std::span<const uint8_t>(bytes, n));
}

} // namespace zc
