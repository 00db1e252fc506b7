// The answers of the time scale dialog and of the differential corrections window, which the
// decoder forwards without a length test: the time reference (0x73), the differential-correction
// parameters (0x55) and the corrections themselves (0x9A, sent unasked). Each handler tests the
// frame's length itself: a 0x73 or 0x55 too short for its fields is dropped without a count; a
// 0x9A whose records do not come out whole is one reception error. Parsing and texts are plain
// functions.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Float80.h"
#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet1C1D_730F_55Form;
class Packet9AForm;

struct TimeReferenceAnswer {
    uint8_t mode = 0;
    double cableDelay = 0; // ms
    uint16_t averaging = 0; // minutes
};
// None for a frame with fewer data bytes than the answer's 11.
std::optional<TimeReferenceAnswer> ParseTimeReference(const ReceivedFrame& frame);

struct CorrectionParameters {
    uint8_t port = 0;
    uint32_t baud = 0;
    uint8_t state = 0; // 0 off, 1 switch-on asked, 2 on, 3 switch-off asked
    double latitude = 0, longitude = 0; // radians
    double altitude = 0; // m
};
// None for a frame with fewer data bytes than the answer's 30.
std::optional<CorrectionParameters> ParseCorrectionParameters(const ReceivedFrame& frame);

struct CorrectionRecord {
    uint8_t system = 0; // 0 GPS, any other GLONASS
    int8_t satellite = 0;
    float prc = 0; // m
    float rrc = 0; // m/s
    int16_t iod = 0;
    int16_t udre = 0; // 0.01 m
};
struct CorrectionsAnswer {
    Float80 glonassTime; // ms
    Float80 gpsTime;     // ms
    std::vector<CorrectionRecord> records;
};
// None when the data (by the link's CRC mode) are not the 21-byte header and whole 16-byte
// records.
std::optional<CorrectionsAnswer> ParseCorrections(const ReceivedFrame& frame);
// "%02d:%02d:%02d" of the whole seconds modulo a day; none for a time that is not finite or is
// beyond a signed 32-bit count of seconds.
std::optional<QString> CorrectionTimeText(long double ms);

void ShowReply73(Packet1C1D_730F_55Form& dialog, const TimeReferenceAnswer& a, bool english);
void ShowReply55(Packet1C1D_730F_55Form& dialog, const CorrectionParameters& a, bool english,
                 ComPortModuleForm& main);
void ShowReply9A(Packet9AForm& window, const CorrectionsAnswer& a);

void InstallDiffCorrectionForwards(BinrDecoder& decoder, ComPortModuleForm& main,
                                   Packet1C1D_730F_55Form& dialog, Packet9AForm& window);

} // namespace zc
