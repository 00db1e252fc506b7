#include "transfer/SatelliteTransferForm.h"

#include <QFile>

#include "core/CPModuleMainForm.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "ui/Layout.h"

namespace zc {

SatelliteTransferForm::SatelliteTransferForm(const char* name, ComPortModuleForm& main,
                                             std::vector<uint8_t>& request, const Design& design)
    : Form(name), main_(main),
      worker_(Sched(), AnswerReceived, [this, &request](const std::vector<uint8_t>& data) {
          main_.SendRequest(request, data);
      }) {
    const int top = design.actionTop;
    actions_ = {
        {"StaticText1", 8, 0, 60, 16, "GPS:"},
        {"StaticText2", 8, design.glonassLabelTop, 80, 16, "GLONASS:"},
        {"Button_Zapr", 8, top, 97, 25, "Запрос", "Request"},
        {"BitBtn_Zapis", 112, top, 120, 25, "Запись в файл", "Save to file"},
        {"BitBtnZagrFromFile", 240, top, 137, 25, "Загрузка из файла", "Load from file"},
        {"BitBtn_Zagr", 384, top, 137, 25, "Загрузка в прибор", "Send to device"},
    };
    satellites_ = SatelliteGridPlaces(design.rows, design.buttonOf);
    StaticText1 = NewControl<QLabel>(this, "StaticText1");
    StaticText2 = NewControl<QLabel>(this, "StaticText2");
    Button = NewSatelliteButtons(*this, [this](int k) { SatelliteButtonClick(k); });
    Lamps = std::make_unique<SatelliteLamps>(this);
    Button_Zapr = NewControl<QPushButton>(this, "Button_Zapr");
    BitBtn_Zapis = NewControl<QPushButton>(this, "BitBtn_Zapis");
    BitBtnZagrFromFile = NewControl<QPushButton>(this, "BitBtnZagrFromFile");
    BitBtn_Zagr = NewControl<QPushButton>(this, "BitBtn_Zagr");
    PlaceControls(*this, actions_);
    PlaceControls(*this, satellites_);
    SetActionTexts();

    connect(Button_Zapr, &QPushButton::clicked, this, [this] { Button_ZaprClick(); });
    connect(BitBtn_Zagr, &QPushButton::clicked, this, [this] { BitBtn_ZagrClick(); });
    connect(BitBtn_Zapis, &QPushButton::clicked, this, [this] { BitBtn_ZapisClick(); });
    connect(BitBtnZagrFromFile, &QPushButton::clicked, this,
            [this] { BitBtnZagrFromFileClick(); });
}

SatelliteTransferForm::~SatelliteTransferForm() {
    worker_.End();
}

void SatelliteTransferForm::SetActionTexts() {
    SetControlTexts(*this, actions_, English());
}

void SatelliteTransferForm::EnableButtons(std::initializer_list<QPushButton*> buttons) {
    for (QPushButton* b : buttons)
        b->setEnabled(true);
}

Form* SatelliteTransferForm::HostForm(const char* name) const {
    DialogHost* host = main_.Host();
    return host ? host->FindForm(name) : nullptr;
}

QString SatelliteTransferForm::StartFileName(const char* file) const {
    return main_.Mode.StartDirectory + "/" + file;
}

QString SatelliteTransferForm::AskSaveName(const char* file) {
    return AskSaveFileName(this, StartFileName(file));
}

void SatelliteTransferForm::SaveFile(const QString& name, const QByteArray& bytes,
                                     const LanguagePairTable& cantCreate) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        FileMessage(cantCreate);
        return;
    }
    f.write(bytes);
}

std::optional<QByteArray> SatelliteTransferForm::ReadFile(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

void SatelliteTransferForm::FileMessage(const LanguagePairTable& text) {
    TheMessages().show(main_.ApplicationTitle(), PairText(text, English()), MsgIcon::None);
}

} // namespace zc
