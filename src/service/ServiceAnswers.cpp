/*
 * Connects the decoder to the service dialogs: each answer code gets a handler that decodes the
 * frame's data and passes the values to the dialog showing them. The handlers hold references to
 * the dialogs and the main window, which must therefore exist whenever the decoder calls them.
 * Forwarded frames arrive whole, so their data bytes are cut out here first.
 */
#include "service/ServiceAnswers.h"

#include <QLabel>

#include <span>

#include "core/CPModuleMainForm.h"
#include "decoder/BinrDecoder.h"
#include "service/Packet16_56.h"
#include "service/Packet9c_9d.h"
#include "service/PacketD1B4_C4.h"
#include "service/PacketD6_E6.h"
#include "service/PacketDD_ED.h"
#include "service/PacketEA_DA.h"

namespace zc {

namespace {

// Eight 16-bit channels take bytes 0 to 15 and three signed values bytes 16 to 21.
constexpr size_t kAdcLongForm = 22;

// The data bytes of a forwarded frame as the link's CRC mode counts them (none when the frame is
// too short for its mode).
std::span<const uint8_t> DataByMode(const ReceivedFrame& f) {
    const int32_t n = f.DataLengthByMode();
    if (n <= 0 || f.bytes == nullptr)
        return {};
    // Skips the frame's two leading bytes; the span borrows the frame's buffer and must not
    // outlive it.
    return {f.bytes + 2, static_cast<size_t>(n)};
}

} // namespace

PCodeState ParsePCodeState(const FrameView& d) {
    return {d.U8(0), d.U32(1)};
}

AdcState ParseAdcState(const FrameView& d) {
    AdcState a;
    for (size_t k = 0; k < a.channels.size(); ++k)
        a.channels[k] = d.U16(2 * k);
    // Offsets 16 to 20 exist only in the long form, so the size is checked before they are read.
    if (d.size() >= kAdcLongForm)
        a.extra = std::array<int16_t, 3>{d.I16(16), d.I16(18), d.I16(20)};
    return a;
}

GpioState ParseGpioState(const FrameView& d) {
    return {d.U32(0), d.U32(4)};
}

void InstallServiceAnswers(BinrDecoder& decoder, ComPortModuleForm& main, ServiceDialogs dialogs) {
    decoder.OnAnswer(0x4C, [&analog = dialogs.analog](const Answer& a) {
        analog.ShowFreqPlan(a.data.U8(0));
    });
    decoder.OnAnswer(0x56, [&main, &vt = dialogs.vtCode](const Answer& a) {
        const PCodeState s = ParsePCodeState(a.data);
        main.Image1->setVisible(s.satellite != kVtCodeOff);
        vt.ShowPCodeState(s.satellite, s.code);
    });
    decoder.OnAnswer(0xC4, [&analog = dialogs.analog](const Answer& a) {
        analog.ShowAntennaSelection(a.data.U8(0));
    });
    decoder.OnAnswer(0xE3, [&adc = dialogs.adc](const Answer& a) {
        adc.ShowAdcState(ParseAdcState(a.data));
    });
    decoder.OnAnswer(0xE6, [&main, &l2 = dialogs.l2Mode](const Answer& a) {
        const uint8_t mode = a.data.U8(0);
        // The indicator changes only when the dialog accepts the mode; a refused one leaves it as
        // it was.
        if (l2.ShowGlonassL2Mode(mode))
            main.Image2->setVisible(mode == 1);
    });
    decoder.OnAnswer(0xEA, [&gpio = dialogs.gpio](const Answer& a) {
        const GpioState s = ParseGpioState(a.data);
        gpio.ShowGpioState(s.directions, s.levels);
    });
    decoder.OnForwarded(0x9D, [&cal = dialogs.calibration](const ReceivedFrame& f) {
        cal.ShowCalResult(DataByMode(f));
    });
    decoder.OnForwarded(0xED, [&dd = dialogs.harmonics](const ReceivedFrame& f) {
        dd.ShowReplyED(DataByMode(f));
    });
}

} // namespace zc
