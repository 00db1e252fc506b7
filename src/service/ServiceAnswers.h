// The answers of the service dialogs: the frequency plan (0x4C), the VT code (0x56), the
// antenna (0xC4), the ADC channels (0xE3), the GLONASS L2 mode (0xE6) and the GPIO lines (0xEA),
// each parsed into plain values and then written into its dialog whether it is visible or not;
// and the forwarded calibration result (0x9D) and harmonics detector reply (0xED), handed to
// their dialogs with the data bytes the link's CRC mode gives. The VT code and L2 mode answers
// also show or hide the main window's indicators Image1 and Image2.
#pragma once

#include <cstdint>

#include "decoder/FrameView.h"
#include "service/PacketD3_E3.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet16_56Form;
class Packet9c_9dForm;
class PacketD1B4_C4Form;
class PacketD6_E6Form;
class PacketDD_EDForm;
class PacketEA_DAForm;

// Satellite 33 in a VT code answer: the code is off.
constexpr uint8_t kVtCodeOff = 0x21;

struct PCodeState {
    uint8_t satellite = 0;
    uint32_t code = 0;
};
PCodeState ParsePCodeState(const FrameView& d);
// Eight channels; three more when the view holds the long form (22 bytes).
AdcState ParseAdcState(const FrameView& d);
struct GpioState {
    uint32_t directions = 0;
    uint32_t levels = 0;
};
GpioState ParseGpioState(const FrameView& d);

struct ServiceDialogs {
    PacketD1B4_C4Form& analog;
    Packet16_56Form& vtCode;
    PacketD3_E3Form& adc;
    PacketD6_E6Form& l2Mode;
    PacketEA_DAForm& gpio;
    Packet9c_9dForm& calibration;
    PacketDD_EDForm& harmonics;
};

void InstallServiceAnswers(BinrDecoder& decoder, ComPortModuleForm& main, ServiceDialogs dialogs);

} // namespace zc
