/*
 * Runs the almanac dialog: one paced worker either asks for the satellites one by one or sends the
 * stored records one by one, while Almanac holds the current tables. An upload copies the records
 * to Upload and empties Almanac; records without an echo are put back from that copy when the run
 * fails or is ended early. Download, upload and file load each call EndWorker before they change
 * the tables, and work_ tells it whether there is anything to put back.
 */
#include "transfer/Packet20_40.h"

#include <QFile>

#include <string>
#include <vector>

#include "core/CPModuleMainForm.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "transfer/ALM_Memo.h"
#include "transfer/AlmanacFile.h"
#include "transfer/RecordFields.h"
#include "ui/Layout.h"
#include "ui/DialogTexts.h"

namespace zc {

namespace {

// The design client area is 528 x 165: the GPS row of buttons over its lamps, the GLONASS row
// below, the four action buttons at the bottom.
constexpr SatelliteRows kRows = {.gpsButtonTop = 16, .gpsLampTop = 32, .glonassButtonTop = 80,
                                 .glonassLampTop = 96};

constexpr int kGlonassLabelTop = 64, kActionTop = 136;
constexpr char kFileName[] = "001.alm";

constexpr LanguagePairTable kNoConnectionDevice = {"Нет связи с прибором!!!",
                                              "No connection to device!!!"};
constexpr LanguagePairTable kNoConnectionReceiver = {"Нет связи с прибором!!!",
                                                "No connection to receiver!!!"};
constexpr LanguagePairTable kCompleted = {"Прием альманаха закончен", "Almanac download completed"};
constexpr LanguagePairTable kCantOpen = {"Can't open file!!!", "Can't open file!!!"};

// The download: 200 ms after the request, then up to 20 repeats of 1000 ms; 200 ms at the end.
PacedTransfer::Pace DownloadPace() {
    return {.firstMs = 200, .repeats = 20, .repeatMs = 1000, .lastTryMs = {}, .endMs = 200};
}

} // namespace

int Packet20_40Form::SatelliteButtonNumber(uint8_t system, int number) {
    // GPS 1 has button 3, GPS 2 has button 1 and GPS 3 has button 2; from 4 on, button and number
    // agree. SatelliteButtonClick undoes this mapping, so the two must change together.
    if (system == kSystemGps && number >= 1 && number <= kGpsSatellites)
        return number == 1 ? 3 : number <= 3 ? number - 1 : number;
    return SatelliteLampNumber(system, number);
}

Packet20_40Form::Packet20_40Form(ComPortModuleForm& main)
    : SatelliteTransferForm("Packet20_40Form", main, main.Templates.Template20,
                            {kRows, kGlonassLabelTop, kActionTop, SatelliteButtonNumber}) {}

// Showing the dialog resets the lamps and buttons but leaves Almanac alone, so records held from
// before can still be saved or uploaded.
void Packet20_40Form::FormShow() {
    AnswerReceived = 0;
    ResetAlmanacLeds();
    EnableButtons({Button_Zapr, BitBtn_Zagr, BitBtn_Zapis, BitBtnZagrFromFile});
    SetActionTexts();
}

// The memo closes together with this dialog. It may not exist or may be hidden already, and then
// nothing is done.
void Packet20_40Form::FormClose() {
    ALM_MemoForm* memo = Memo();
    if (memo && memo->isVisible())
        memo->CloseForm();
}

ALM_MemoForm* Packet20_40Form::Memo() const {
    return FindMemo<ALM_MemoForm>("ALM_MemoForm");
}

void Packet20_40Form::ResetAlmanacLeds() {
    Lamps->ResetAll();
}

void Packet20_40Form::ShowAlmanacLeds() {
    // The satellite number is n and its index n - 1. Each lamp is set, an empty slot's to gray, so
    // no reset is needed beforehand.
    for (int n = 1; n <= kGpsSatellites; ++n) {
        const GpsAlmanacRecord& r = Almanac.Gps[size_t(n - 1)];
        Lamps->Set(kSystemGps, n, r.Number == 0 ? LedPicture::Gray : LedForHealth(r.Health));
    }
    for (int n = 1; n <= kGlonassSatellites; ++n) {
        const GlonassAlmanacRecord& r = Almanac.Glonass[size_t(n - 1)];
        Lamps->Set(kSystemGlonass, n, r.Number == 0 ? LedPicture::Gray : LedForHealth(r.Health));
    }
}

void Packet20_40Form::EndWorker() {
    if (!worker_.Running())
        return;
    worker_.End();
    // Only an upload has records to give back. Upload keeps its copy after a run, so restoring
    // after a download would mix old records into the new ones.
    if (work_ == Work::Upload)
        record_fields::RestoreUnechoed(Almanac, Upload);
    work_ = Work::None;
}

// A worker is a run of the paced exchange on the scheduler, which always starts: the messages
// of a worker that cannot be created ("Error! Try again!") have no path here.
void Packet20_40Form::Button_ZaprClick() {
    // Must come before the clearing below: ending an upload puts records back into Almanac, and
    // they would otherwise turn up in the new download.
    EndWorker();
    // Button_Zapr stays enabled, so another click during the download starts it afresh.
    BitBtn_Zapis->setEnabled(false);
    BitBtnZagrFromFile->setEnabled(false);
    BitBtn_Zagr->setEnabled(false);
    AnswerReceived = 0;
    Almanac.Clear();
    ResetAlmanacLeds();
    AlmanacRequestThread();
}

void Packet20_40Form::AlmanacRequestThread() {
    // Each request is two bytes, the system and the satellite number, all of GPS before GLONASS.
    // The same pair is stored beside the bytes to identify the item.
    std::vector<PacedTransfer::Item> items;
    for (int n = 1; n <= kGpsSatellites; ++n)
        items.push_back({{kSystemGps, uint8_t(n)}, kSystemGps, n});
    for (int n = 1; n <= kGlonassSatellites; ++n)
        items.push_back({{kSystemGlonass, uint8_t(n)}, kSystemGlonass, n});
    work_ = Work::Download;
    worker_.Start(
        std::move(items), DownloadPace(),
        [this](const PacedTransfer::Item&) {
            WorkerFailed(kNoConnectionDevice, {BitBtn_Zapis, BitBtnZagrFromFile, BitBtn_Zagr});
        },
        [this] { WorkerCompleted({BitBtn_Zapis, BitBtnZagrFromFile, BitBtn_Zagr}); });
}

void Packet20_40Form::BitBtn_ZagrClick() {
    // Must come before the copy to Upload. If 10 of 30 records have been echoed when the button is
    // clicked again, Almanac holds only those 10; ending the run puts the other 20 back, and the
    // new upload sends all 30.
    EndWorker();
    AnswerReceived = 0;
    Button_Zapr->setEnabled(false);
    BitBtn_Zapis->setEnabled(false);
    BitBtnZagrFromFile->setEnabled(false);
    Upload = Almanac;
    Almanac.Clear();
    ResetAlmanacLeds();
    AlmanacUploadThread();
}

void Packet20_40Form::AlmanacUploadThread() {
    std::vector<PacedTransfer::Item> items;
    for (size_t i = 0; i < Upload.Gps.size(); ++i) {
        const GpsAlmanacRecord& r = Upload.Gps[i];
        // System 0 marks an empty slot, which is not sent.
        if (r.System == 0)
            continue;
        const auto w = r.Wire();
        // The item is numbered by its slot, index 0 being satellite 1. The wire bytes are copied
        // into the item because w ends with this pass of the loop.
        items.push_back({{w.begin(), w.end()}, kSystemGps, int(i + 1)});
    }
    for (size_t i = 0; i < Upload.Glonass.size(); ++i) {
        const GlonassAlmanacRecord& r = Upload.Glonass[i];
        if (r.System == 0)
            continue;
        const auto w = r.Wire();
        items.push_back({{w.begin(), w.end()}, kSystemGlonass, int(i + 1)});
    }
    // 300 ms after each record, up to 5 repeats of 1000 ms, in CRC mode one more of 5000 ms.
    PacedTransfer::Pace pace{.firstMs = 300,
                             .repeats = 5,
                             .repeatMs = 1000,
                             .lastTryMs = [this] { return main_.Rx.CrcMode ? 5000 : 0; },
                             .endMs = 200};
    work_ = Work::Upload;
    worker_.Start(
        std::move(items), std::move(pace),
        [this](const PacedTransfer::Item& item) {
            // The records are put back before the message opens, so Almanac is complete again
            // while the user is reading it.
            record_fields::RestoreUnechoed(Almanac, Upload);
            // The device text is used only for a GPS record outside CRC mode; a GLONASS record, or
            // any record in CRC mode, gets the receiver text.
            const bool device = !main_.Rx.CrcMode && item.system == kSystemGps;
            WorkerFailed(device ? kNoConnectionDevice : kNoConnectionReceiver,
                         {BitBtn_Zapis, BitBtnZagrFromFile, Button_Zapr});
        },
        [this] { WorkerCompleted({Button_Zapr, BitBtn_Zapis, BitBtnZagrFromFile}); });
}

void Packet20_40Form::WorkerFailed(const LanguagePairTable& text,
                                   std::initializer_list<QPushButton*> buttons) {
    // Cleared before the message, not after it: a run started while the message is open sets work_
    // itself, and clearing it later would make EndWorker skip the restore of that upload.
    work_ = Work::None;
    TheMessages().show("Error", PairText(text, English()), MsgIcon::Warning);
    if (worker_.Running())
        return; // a new run started while the message was open
    ResetAlmanacLeds();
    EnableButtons(buttons);
}

void Packet20_40Form::WorkerCompleted(std::initializer_list<QPushButton*> buttons) {
    work_ = Work::None;
    const MsgAnswer a = TheMessages().show("OK", PairText(kCompleted, English()), MsgIcon::None);
    // The lamps stay as they are after a completed run. The buttons are enabled only on an OK
    // answer and when no new run has begun meanwhile.
    if (a == MsgAnswer::Ok && !worker_.Running())
        EnableButtons(buttons);
}

void Packet20_40Form::BitBtn_ZapisClick() {
    const QString name = AskSaveName(kFileName);
    if (!name.isEmpty())
        SaveFile(name, WriteAlmanacFile(Almanac), kCantOpen);
}

void Packet20_40Form::BitBtnZagrFromFileClick() {
    const QString name = AskOpenFileName(this, StartFileName(kFileName));
    if (name.isEmpty())
        return;
    // Reached only once a name is chosen, so cancelling the file dialog leaves a running exchange
    // alone. Ending an upload here also puts its records back before the file's tables replace
    // them, not on top of them.
    EndWorker();
    // The whole file is read before anything changes: a file that cannot be read, or is
    // damaged, leaves the tables and the lamps as they were.
    std::optional<AlmanacTables> read;
    // An unreadable file leaves read empty just as a damaged one does, so both end in the same
    // message.
    if (const auto bytes = ReadFile(name))
        read = ReadAlmanacFile(*bytes);
    if (!read) {
        FileMessage(kCantOpen);
        EnableButtons({BitBtn_Zapis, Button_Zapr, BitBtn_Zagr});
        return;
    }
    Almanac = *read;
    EnableButtons({BitBtn_Zapis, Button_Zapr, BitBtn_Zagr});
    ShowAlmanacLeds();
}

void Packet20_40Form::SatelliteButtonClick(int button) {
    uint8_t system = kSystemGlonass;
    int number = button - kGpsSatellites;
    if (button <= kGpsSatellites) {
        system = kSystemGps;
        // The inverse of SatelliteButtonNumber: button 3 is GPS 1, button 1 is GPS 2 and button 2
        // is GPS 3. Buttons after the GPS ones count on into GLONASS, so button 33 is GLONASS 1.
        number = button == 3 ? 1 : button <= 2 ? button + 1 : button;
    }
    if (ALM_MemoForm* memo = Memo())
        memo->ShowForm();
    ShowAlmanacRecord(system, number);
}

void Packet20_40Form::ShowAlmanacRecord(uint8_t system, int number) {
    ALM_MemoForm* memo = Memo();
    if (!memo)
        return;
    memo->MemoALM->clear();
    QStringList lines;
    // The system selects the table. With another system, or a number without a slot, lines stays
    // empty and the memo remains cleared.
    if (const GpsAlmanacRecord* r = system == kSystemGps ? Almanac.GpsSlot(number) : nullptr)
        lines = AlmanacMemoLines(*r);
    else if (const GlonassAlmanacRecord* g =
                 system == kSystemGlonass ? Almanac.GlonassSlot(number) : nullptr)
        lines = AlmanacMemoLines(*g, English());
    if (!lines.isEmpty())
        memo->MemoALM->setPlainText(lines.join('\n'));
}

} // namespace zc
