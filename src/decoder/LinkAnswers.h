// The answers that steer the link or identify the receiver: port settings 0x50, connection test
// 0x54, DOPs and satellites 0x60, software revision 0x70. Parsing and texts are plain functions;
// InstallLinkAnswers registers the handlers that write the main window and the dialogs.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet0b_50Form;
class Packet1b_70Form;
class Packet21_60Form;
class Packet26_54Form;

// 0x50: the settings of one of the receiver's ports.
struct PortSettingsAnswer {
    uint8_t port = 0; // 0 = the port that answers, 1, 2
    uint32_t baud = 0;
    uint8_t protocol = 0; // the port protocol code
};
PortSettingsAnswer ParsePortSettings(const FrameView& d);

// The rate a confirmed change of our own port moves the link to; none for a rate the link's
// BaudRate cannot hold (above 2147483647) or 0, which leave the link as it is.
std::optional<int32_t> RetargetBaud(uint32_t baud);

// 0x70: the receiver's identity (texts in code page 1251, at most 21 characters each).
struct VersionAnswer {
    uint8_t channels = 0;
    std::string receiverId;
    uint32_t code = 0;
    std::string softwareRevision;
    uint32_t reserved1 = 0;
    std::string reservedText;
    uint32_t reserved2 = 0;
};
VersionAnswer ParseVersion(const FrameView& d);

// 0x60: satellites used and DOPs.
struct DopsAnswer {
    uint8_t gpsUsed = 0;
    uint8_t glonassUsed = 0;
    float hdop = 0;
    float vdop = 0;
};
DopsAnswer ParseDops(const FrameView& d);

struct DopsTexts {
    QString gpsUsed, glonassUsed;
    std::optional<QString> hdop, vdop, pdop; // none for a value that is not finite
    QString satellites;                      // the main window's cell: "7 GPS + 5 GLN"
};
// PDOP = sqrt(HDOP² + VDOP²), computed in double and rounded to single precision.
DopsTexts FormatDops(const DopsAnswer& a, bool english);

struct LinkAnswerForms {
    Packet26_54Form& connectionTest;
    Packet0b_50Form& portSettings;
    Packet1b_70Form& version;
    Packet21_60Form& dops;
};
void InstallLinkAnswers(BinrDecoder& decoder, ComPortModuleForm& main,
                        const LinkAnswerForms& forms);

} // namespace zc
