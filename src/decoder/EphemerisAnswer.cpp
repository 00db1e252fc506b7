/*
 * While the dialog is visible, a 0x49 answer is decoded by its length, copied into the dialog's
 * ephemeris store and marked on its lamp. Each answer also restarts the main window's timer, so it
 * runs out only after a pause in the stream.
 */
#include "decoder/EphemerisAnswer.h"

#include "core/CPModuleMainForm.h"
#include "decoder/BinrDecoder.h"
#include "transfer/Packet19_49.h"
#include "ui/IntervalTimer.h"

namespace zc {

namespace {
constexpr int kStreamEndMs = 3000;
}

void ShowEphemerisAnswer(ComPortModuleForm& main, Packet19_49Form& dialog, const FrameView& data) {
    if (!dialog.isVisible())
        return;
    // This and the timer restart come before the record is examined, so they happen even when its
    // number has no slot.
    dialog.AnswerReceived = 1;
    main.Timer1->start(kStreamEndMs);
    if (data.size() == GpsEphemerisRecord::kWireSize) {
        const GpsEphemerisRecord r = GpsEphemerisRecord::Read(data);
        // The lamp is set inside this test, so it turns green only for a record that was stored.
        if (GpsEphemerisRecord* slot = dialog.Ephemeris.GpsSlot(r.Number)) {
            *slot = r;
            dialog.Lamps->Set(kSystemGps, r.Number, LedPicture::Green);
        }
    } else if (data.size() == GlonassEphemerisRecord::kWireSize) {
        const GlonassEphemerisRecord r = GlonassEphemerisRecord::Read(data);
        if (GlonassEphemerisRecord* slot = dialog.Ephemeris.GlonassSlot(r.Number)) {
            *slot = r;
            dialog.Lamps->Set(kSystemGlonass, r.Number, LedPicture::Green);
        }
    }
}

void InstallEphemerisAnswer(BinrDecoder& decoder, Packet19_49Form& dialog) {
    // The handler keeps a reference to the dialog, which must outlive it.
    decoder.OnAnswer(0x49, [&dialog](const Answer& a) { ShowEphemerisAnswer(a.main, dialog, a.data); });
}

} // namespace zc
