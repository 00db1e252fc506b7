#include "decoder/AlmanacAnswer.h"

#include "decoder/BinrDecoder.h"
#include "transfer/Packet20_40.h"

namespace zc {

void ShowAlmanacAnswer(Packet20_40Form& dialog, const FrameView& data) {
    dialog.AnswerReceived = 1;
    SatelliteLamps& lamps = *dialog.Lamps;
    switch (data.size()) {
    case 2:
        // No almanac for that satellite: its lamp greys, its slot keeps what it held.
        lamps.Set(data.U8(0), data.U8(1), LedPicture::Gray);
        break;
    case GpsAlmanacRecord::kWireSize: {
        // The table is chosen by the length; System is kept as it came. A number without a slot
        // is stored nowhere.
        const GpsAlmanacRecord r = GpsAlmanacRecord::Read(data);
        if (GpsAlmanacRecord* slot = dialog.Almanac.GpsSlot(r.Number)) {
            *slot = r;
            lamps.Set(kSystemGps, r.Number, LedForHealth(r.Health));
        }
        break;
    }
    case GlonassAlmanacRecord::kWireSize: {
        const GlonassAlmanacRecord r = GlonassAlmanacRecord::Read(data);
        if (GlonassAlmanacRecord* slot = dialog.Almanac.GlonassSlot(r.Number)) {
            *slot = r;
            lamps.Set(kSystemGlonass, r.Number, LedForHealth(r.Health));
        }
        break;
    }
    default:
        break;
    }
}

void InstallAlmanacAnswer(BinrDecoder& decoder, Packet20_40Form& dialog) {
    decoder.OnAnswer(0x40, [&dialog](const Answer& a) { ShowAlmanacAnswer(dialog, a.data); });
}

} // namespace zc
