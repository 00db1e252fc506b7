// The answers that the decoder hands to their dialogs' own display methods, each of which checks
// its frame's length itself: 0x93 satellites in use and excluded (with the status window's text
// of the solution status word), 0x44 internal statistics, 0x61 GF and SCO, 0x5D atmospheric
// corrections. A frame too short for what it must carry is ignored (not counted), so nothing is
// ever read outside it. Parsing is plain functions; InstallSatelliteReplies registers the
// display methods as forwards.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class Packet30_44Form;
class Packet31_61Form;
class Packet35_93Form;
class Packet5C_5DForm;
class StatusForm;

// 0x93: the 16-byte head (status word and three masks), then 5 bytes per excluded satellite.
// None when the length leaves a remainder by 5 or is shorter than the head.
struct SatellitesInUse {
    uint32_t status = 0;
    std::array<uint32_t, 3> masks{}; // GPS, GLONASS, SBAS: bit b is satellite b + 1
    struct Excluded {
        uint8_t number;
        float rangeError;
    };
    std::vector<Excluded> excluded;
};
std::optional<SatellitesInUse> ParseSatellitesInUse(const ReceivedFrame& f);
// "1 5 12 " for bits 0, 4 and 11.
QString SatelliteMaskText(uint32_t mask);
// The 18 lines of the status window for a status word.
QStringList SolutionStatusLines(uint32_t status, bool english);

// 0x44: 40 data bytes, or none.
struct StatisticsState {
    uint8_t mode = 0, period = 0;
    uint16_t observations = 0;
    double latitude = 0, longitude = 0, altitude = 0; // radians, radians, metres
    float coordinateRms = 0, altitudeRms = 0, velocityRms = 0;
};
std::optional<StatisticsState> ParseStatisticsState(const ReceivedFrame& f);

// 0x61: nine floats (HDOP, VDOP, TDOP, six RMS errors), or none.
std::optional<std::array<float, 9>> ParseSolutionQuality(const ReceivedFrame& f);

// 0x5D: the signed count and its records; none when the frame holds fewer than the count asks.
struct AtmosphericCorrection {
    uint8_t system;
    int8_t number;
    float tropo, iono, ionoL2;
};
struct AtmosphericCorrections {
    int count = 0; // as received: zero or negative gives no rows
    std::vector<AtmosphericCorrection> records;
};
std::optional<AtmosphericCorrections> ParseAtmosphericCorrections(const ReceivedFrame& f);

void ShowReply93(Packet35_93Form& dialog, StatusForm& status, const ReceivedFrame& f);
void ShowReply44(Packet30_44Form& dialog, const ReceivedFrame& f);
void ShowReply61(Packet31_61Form& dialog, const ReceivedFrame& f);
void ShowReply5D(Packet5C_5DForm& dialog, const ReceivedFrame& f);

struct SatelliteReplyDialogs {
    Packet35_93Form& inUse;
    StatusForm& status;
    Packet30_44Form& statistics;
    Packet31_61Form& quality;
    Packet5C_5DForm& atmosphere;
};
void InstallSatelliteReplies(BinrDecoder& decoder, const SatelliteReplyDialogs& dialogs);

} // namespace zc
