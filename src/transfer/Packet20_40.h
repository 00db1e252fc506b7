// The almanac dialog (request 0x20, answer 0x40): downloads the almanac of GPS 1..32 and GLONASS
// 1..24 one satellite per request, shows a lamp per satellite, uploads the stored records one per
// request, saves and loads them in the almanac file and shows one satellite in the memo window.
//
// The two workers are paced exchanges on the dialog's scheduler (transfer/AlmanacWorkers.h);
// the decoder's 0x40 handler raises AnswerReceived, stores records and sets lamps. One worker
// runs at a time: a download, an upload or a load ends a running one first.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "transfer/AlmanacRecords.h"
#include "transfer/SatelliteTransferForm.h"

namespace zc {

class ComPortModuleForm;
class ALM_MemoForm;

class Packet20_40Form : public SatelliteTransferForm {
    Q_OBJECT
public:
    explicit Packet20_40Form(ComPortModuleForm& main);

    // GpsAlmanac and GlonassAlmanac: what was received or loaded.
    AlmanacTables Almanac;
    // GpsAlmanacUpload and GlonassAlmanacUpload: the copy an upload sends from.
    AlmanacTables Upload;

    // The satellite button of a satellite: Button3 is GPS 1, Button1 GPS 2, Button2 GPS 3, GPS n
    // from 4 on Button n, GLONASS n Button 32 + n; 0 for none.
    static int SatelliteButtonNumber(uint8_t system, int number);

    void Button_ZaprClick() override;
    void BitBtn_ZagrClick() override;
    void BitBtn_ZapisClick() override;
    void BitBtnZagrFromFileClick() override;
    void SatelliteButtonClick(int button) override;
    void ResetAlmanacLeds();
    void ShowAlmanacLeds();
    // Writes a slot, empty or not, into the memo window's MemoALM.
    void ShowAlmanacRecord(uint8_t system, int number);
    bool WorkerRunning() const { return worker_.Running(); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void AlmanacRequestThread();
    void AlmanacUploadThread();
    // Ends a running worker; an upload first gives back what no echo refilled.
    void EndWorker();
    // The worker's end: its message, then, unless a new run started meanwhile, the buttons its
    // start disabled (after a failure with the lamps grey).
    void WorkerFailed(const std::array<const char*, 2>& text,
                      std::initializer_list<QPushButton*> buttons);
    void WorkerCompleted(std::initializer_list<QPushButton*> buttons);
    ALM_MemoForm* Memo() const;

    enum class Work : uint8_t { None, Download, Upload };
    Work work_ = Work::None;
};

} // namespace zc
