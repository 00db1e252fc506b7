#include "transfer/Packet19_49.h"

#include <QFile>

#include <vector>

#include "core/CPModuleMainForm.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "transfer/EFM_Memo.h"
#include "transfer/EphemerisFile.h"
#include "transfer/SatelliteGrid.h"
#include "ui/DialogTexts.h"
#include "ui/IntervalTimer.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 529 x 158: the GPS row of buttons over its lamps, the GLONASS row
// below, the four action buttons at the bottom.
constexpr SatelliteRows kRows = {.gpsButtonTop = 16, .gpsLampTop = 32, .glonassButtonTop = 72,
                                 .glonassLampTop = 88};

const ControlPlace kActions[] = {
    {"StaticText1", 8, 0, 60, 16, "GPS:"},
    {"StaticText2", 8, 56, 80, 16, "GLONASS:"},
    {"Button_Zapr", 8, 128, 97, 25, "Запрос", "Request"},
    {"BitBtn_Zapis", 112, 128, 120, 25, "Запись в файл", "Save to file"},
    {"BitBtnZagrFromFile", 240, 128, 137, 25, "Загрузка из файла", "Load from file"},
    {"BitBtn_Zagr", 384, 128, 137, 25, "Загрузка в прибор", "Send to device"},
};

const std::vector<ControlPlace>& SatellitePlaces() {
    static const std::vector<ControlPlace> places =
        SatelliteGridPlaces(kRows, Packet19_49Form::SatelliteButtonNumber);
    return places;
}

constexpr LanguagePairTable kNoConnection = {"Нет связи с прибором!!!",
                                             "No connection to device!!!"};
constexpr LanguagePairTable kCantCreate = {"Не могу открыть файл!!!", "Can't open file!!!"};
constexpr LanguagePairTable kCantOpen = {"Нельзя открыть файл!!!", "Can't open file!!!"};

// The download's end comes 3 s after the last 0x49.
constexpr int kStreamEndMs = 3000;

// Each record 300 ms after its send, then up to 5 (GPS) or 20 (GLONASS) resends 1000 ms apart,
// in CRC mode one more try of 5000 ms; after the last record nothing of the worker's own: the
// echoes restart Timer1, whose end reports.
constexpr int kGpsRepeats = 5, kGlonassRepeats = 20;

} // namespace

int Packet19_49Form::SatelliteButtonNumber(uint8_t system, int number) {
    return SatelliteLampNumber(system, number);
}

Packet19_49Form::Packet19_49Form(ComPortModuleForm& main)
    : Form("Packet19_49Form"), main_(main),
      worker_(Sched(), AnswerReceived, [this](const std::vector<uint8_t>& data) {
          main_.SendRequest(main_.Templates.Template19, data);
      }) {
    StaticText1 = NewControl<QLabel>(this, "StaticText1");
    StaticText2 = NewControl<QLabel>(this, "StaticText2");
    Button = NewSatelliteButtons(*this, [this](int k) { SatelliteButtonClick(k); });
    Lamps = std::make_unique<SatelliteLamps>(this);
    Button_Zapr = NewControl<QPushButton>(this, "Button_Zapr");
    BitBtn_Zapis = NewControl<QPushButton>(this, "BitBtn_Zapis");
    BitBtnZagrFromFile = NewControl<QPushButton>(this, "BitBtnZagrFromFile");
    BitBtn_Zagr = NewControl<QPushButton>(this, "BitBtn_Zagr");
    PlaceControls(*this, kActions);
    PlaceControls(*this, SatellitePlaces());
    SetControlTexts(*this, kActions, English());

    connect(Button_Zapr, &QPushButton::clicked, this, [this] { Button_ZaprClick(); });
    connect(BitBtn_Zagr, &QPushButton::clicked, this, [this] { BitBtn_ZagrClick(); });
    connect(BitBtn_Zapis, &QPushButton::clicked, this, [this] { BitBtn_ZapisClick(); });
    connect(BitBtnZagrFromFile, &QPushButton::clicked, this,
            [this] { BitBtnZagrFromFileClick(); });
}

Packet19_49Form::~Packet19_49Form() {
    worker_.End();
}

void Packet19_49Form::FormShow() {
    ResetEphemerisLeds();
    for (QPushButton* b : {Button_Zapr, BitBtn_Zagr, BitBtn_Zapis, BitBtnZagrFromFile})
        b->setEnabled(true);
    SetControlTexts(*this, kActions, English());
}

EFM_MemoForm* Packet19_49Form::Memo() const {
    DialogHost* host = main_.Host();
    return host ? qobject_cast<EFM_MemoForm*>(host->FindForm("EFM_MemoForm")) : nullptr;
}

void Packet19_49Form::ResetEphemerisLeds() {
    Lamps->ResetAll();
}

void Packet19_49Form::ShowEphemerisLeds() {
    for (const GpsEphemerisRecord& r : Ephemeris.Gps)
        Lamps->Set(kSystemGps, r.Number, LedPicture::Green);
    for (const GlonassEphemerisRecord& r : Ephemeris.Glonass)
        Lamps->Set(kSystemGlonass, r.Number, LedPicture::Green);
}

void Packet19_49Form::ClearEphemerisTables() {
    Ephemeris.Clear();
}

void Packet19_49Form::EndUpload() {
    if (!worker_.Running())
        return;
    worker_.End();
    RestoreUnechoedRecords();
}

void Packet19_49Form::RestoreUnechoedRecords() {
    // A slot that an echo refilled holds a record with its number; every other slot gets back
    // what the upload took from it. The lamps stay as they are.
    for (size_t i = 0; i < Ephemeris.Gps.size(); ++i)
        if (Ephemeris.Gps[i].Number == 0 && Upload.Gps[i].System != 0)
            Ephemeris.Gps[i] = Upload.Gps[i];
    for (size_t i = 0; i < Ephemeris.Glonass.size(); ++i)
        if (Ephemeris.Glonass[i].Number == 0 && Upload.Glonass[i].System != 0)
            Ephemeris.Glonass[i] = Upload.Glonass[i];
}

void Packet19_49Form::Button_ZaprClick() {
    EndUpload();
    BitBtn_Zapis->setEnabled(false);
    BitBtnZagrFromFile->setEnabled(false);
    BitBtn_Zagr->setEnabled(false);
    ResetEphemerisLeds();
    ClearEphemerisTables();
    main_.SendRequest(main_.Templates.Template19, {0xFF, 0x01});
    main_.Timer1->start(kStreamEndMs);
}

// The upload is a run of the paced exchange on the scheduler, which always starts: the message
// of a worker that cannot be created ("Error! Plese repeat again!") has no path here.
void Packet19_49Form::BitBtn_ZagrClick() {
    EndUpload();
    AnswerReceived = 0;
    Button_Zapr->setEnabled(false);
    BitBtn_Zapis->setEnabled(false);
    BitBtnZagrFromFile->setEnabled(false);
    Upload = Ephemeris;
    ClearEphemerisTables();
    ResetEphemerisLeds();
    EphemerisUploadThread();
}

void Packet19_49Form::EphemerisUploadThread() {
    std::vector<PacedTransfer::Item> items;
    for (size_t i = 0; i < Upload.Gps.size(); ++i) {
        const GpsEphemerisRecord& r = Upload.Gps[i];
        if (r.System == 0)
            continue;
        const auto w = r.Wire();
        items.push_back({{w.begin(), w.end()}, kSystemGps, int(i + 1), kGpsRepeats});
    }
    for (size_t i = 0; i < Upload.Glonass.size(); ++i) {
        const GlonassEphemerisRecord& r = Upload.Glonass[i];
        if (r.System == 0)
            continue;
        const auto w = r.Wire();
        items.push_back({{w.begin(), w.end()}, kSystemGlonass, int(i + 1), kGlonassRepeats});
    }
    PacedTransfer::Pace pace{.firstMs = 300,
                             .repeats = kGpsRepeats,
                             .repeatMs = 1000,
                             .lastTryMs = [this] { return main_.Rx.CrcMode ? 5000 : 0; },
                             .endMs = 0};
    worker_.Start(
        std::move(items), std::move(pace), [this](const PacedTransfer::Item&) { UploadFailed(); },
        [] {});
}

void Packet19_49Form::UploadFailed() {
    RestoreUnechoedRecords();
    main_.Timer1->stop();
    TheMessages().show("Error", PairText(kNoConnection, English()), MsgIcon::Warning);
    if (worker_.Running())
        return; // a new upload started while the message was open
    ResetEphemerisLeds();
    for (QPushButton* b : {BitBtn_Zapis, BitBtnZagrFromFile, Button_Zapr})
        b->setEnabled(true);
}

QString Packet19_49Form::StartFileName() const {
    return main_.Mode.StartDirectory + "/001.efm";
}

void Packet19_49Form::BitBtn_ZapisClick() {
    const QString name = AskSaveFileName(this, StartFileName());
    if (name.isEmpty())
        return;
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        TheMessages().show(main_.ApplicationTitle(), PairText(kCantCreate, English()),
                           MsgIcon::None);
        return;
    }
    f.write(WriteEphemerisFile(Ephemeris, English()));
}

void Packet19_49Form::BitBtnZagrFromFileClick() {
    const QString name = AskOpenFileName(this, StartFileName());
    if (name.isEmpty())
        return;
    EndUpload();
    // The whole file is read before anything changes: a file that cannot be read, or is
    // damaged, leaves the tables and the lamps as they were.
    QFile f(name);
    std::optional<EphemerisTables> read;
    if (f.open(QIODevice::ReadOnly))
        read = ReadEphemerisFile(f.readAll());
    if (read) {
        Ephemeris = *read;
        ResetEphemerisLeds();
        ShowEphemerisLeds();
    } else {
        TheMessages().show(main_.ApplicationTitle(), PairText(kCantOpen, English()),
                           MsgIcon::None);
    }
    for (QPushButton* b : {BitBtn_Zapis, Button_Zapr, BitBtn_Zagr})
        b->setEnabled(true);
}

void Packet19_49Form::SatelliteButtonClick(int button) {
    const bool gps = button <= kGpsSatellites;
    if (EFM_MemoForm* memo = Memo())
        memo->ShowForm();
    ShowEphemerisRecord(gps ? kSystemGps : kSystemGlonass, gps ? button : button - kGpsSatellites);
}

void Packet19_49Form::ShowEphemerisRecord(uint8_t system, int number) {
    EFM_MemoForm* memo = Memo();
    if (!memo)
        return;
    memo->MemoEFM->clear();
    QStringList lines;
    if (const GpsEphemerisRecord* r = system == kSystemGps ? Ephemeris.GpsSlot(number) : nullptr)
        lines = EphemerisMemoLines(*r, English());
    else if (const GlonassEphemerisRecord* g =
                 system == kSystemGlonass ? Ephemeris.GlonassSlot(number) : nullptr)
        lines = EphemerisMemoLines(*g, English());
    if (!lines.isEmpty())
        memo->MemoEFM->setPlainText(lines.join('\n'));
}

} // namespace zc
