// The ephemeris dialog (request 0x19, answer 0x49): downloads the ephemerides of GPS 1..32 and
// GLONASS 1..24 as one stream, shows a lamp per satellite, uploads the stored records one per
// request, saves and loads them in the ephemeris file and shows one satellite in the memo
// window.
//
// A download has no worker: the request FF 01 starts the main window's Timer1, every accepted
// 0x49 restarts it, and its end (3 s after the last answer) sends FF 00 and reports. The upload
// is a paced exchange on the dialog's scheduler (transfer/AlmanacWorkers.h); its echoes refill
// the tables and restart Timer1, whose end reports the upload too. One upload runs at a time: a
// download, an upload or a load ends a running one first.
#pragma once

#include <cstdint>

#include "transfer/EphemerisRecords.h"
#include "transfer/SatelliteTransferForm.h"

namespace zc {

class ComPortModuleForm;
class EFM_MemoForm;

class Packet19_49Form : public SatelliteTransferForm {
    Q_OBJECT
public:
    explicit Packet19_49Form(ComPortModuleForm& main);

    // GpsEphemeris and GlonassEphemeris: what was received or loaded.
    EphemerisTables Ephemeris;
    // GpsEphemerisUpload and GlonassEphemerisUpload: the copy an upload sends from.
    EphemerisTables Upload;

    // Button k is GPS k (1..32) and GLONASS k - 32 (33..56), as the lamps.
    static int SatelliteButtonNumber(uint8_t system, int number);

    void Button_ZaprClick() override;
    void BitBtn_ZagrClick() override;
    void BitBtn_ZapisClick() override;
    void BitBtnZagrFromFileClick() override;
    void SatelliteButtonClick(int button) override;
    void ResetEphemerisLeds();
    void ShowEphemerisLeds();
    void ClearEphemerisTables();
    // Writes a slot, empty or not, into the memo window's MemoEFM.
    void ShowEphemerisRecord(uint8_t system, int number);
    bool UploadRunning() const { return worker_.Running(); }

protected:
    void FormShow() override;

private:
    void EphemerisUploadThread();
    // Ends a running upload, giving back first what no echo refilled.
    void EndUpload();
    void UploadFailed();
    EFM_MemoForm* Memo() const;
};

} // namespace zc
