#include "transfer/Packet19_49.h"

#include <vector>

#include "core/CPModuleMainForm.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "transfer/EFM_Memo.h"
#include "transfer/EphemerisFile.h"
#include "transfer/RecordFields.h"
#include "ui/IntervalTimer.h"

namespace zc {

namespace {

// The design client area is 529 x 158: the GPS row of buttons over its lamps, the GLONASS row
// below, the four action buttons at the bottom.
constexpr SatelliteRows kRows = {.gpsButtonTop = 16, .gpsLampTop = 32, .glonassButtonTop = 72,
                                 .glonassLampTop = 88};
constexpr int kGlonassLabelTop = 56, kActionTop = 128;
constexpr char kFileName[] = "001.efm";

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
    : SatelliteTransferForm("Packet19_49Form", main, main.Templates.Template19,
                            {kRows, kGlonassLabelTop, kActionTop, SatelliteButtonNumber}) {}

void Packet19_49Form::FormShow() {
    ResetEphemerisLeds();
    EnableButtons({Button_Zapr, BitBtn_Zagr, BitBtn_Zapis, BitBtnZagrFromFile});
    SetActionTexts();
}

EFM_MemoForm* Packet19_49Form::Memo() const {
    return FindMemo<EFM_MemoForm>("EFM_MemoForm");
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
    record_fields::RestoreUnechoed(Ephemeris, Upload);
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
    record_fields::RestoreUnechoed(Ephemeris, Upload);
    main_.Timer1->stop();
    TheMessages().show("Error", PairText(kNoConnection, English()), MsgIcon::Warning);
    if (worker_.Running())
        return; // a new upload started while the message was open
    ResetEphemerisLeds();
    EnableButtons({BitBtn_Zapis, BitBtnZagrFromFile, Button_Zapr});
}

void Packet19_49Form::BitBtn_ZapisClick() {
    const QString name = AskSaveName(kFileName);
    if (!name.isEmpty())
        SaveFile(name, WriteEphemerisFile(Ephemeris, English()), kCantCreate);
}

void Packet19_49Form::BitBtnZagrFromFileClick() {
    const QString name = AskOpenFileName(this, StartFileName(kFileName));
    if (name.isEmpty())
        return;
    EndUpload();
    // The whole file is read before anything changes: a file that cannot be read, or is
    // damaged, leaves the tables and the lamps as they were.
    std::optional<EphemerisTables> read;
    if (const auto bytes = ReadFile(name))
        read = ReadEphemerisFile(*bytes);
    if (read) {
        Ephemeris = *read;
        ResetEphemerisLeds();
        ShowEphemerisLeds();
    } else {
        FileMessage(kCantOpen);
    }
    EnableButtons({BitBtn_Zapis, Button_Zapr, BitBtn_Zagr});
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
