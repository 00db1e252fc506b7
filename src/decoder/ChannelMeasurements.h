// The three channel measurement answers and their grids: the measurements 0x48 (a header of
// receiver time values and 36-byte records), the channel information 0x87 (20-byte records) and
// the technological measurements 0xE4 (an 18-byte header with the record count, 16-byte
// records). Each accepted answer writes its dialog's header fields and one grid row per record,
// whether or not the dialog is visible, and then reports the answer to the dialog's periodic
// protocol. A record whose place lies outside the grid is not shown.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "core/Float80.h"
#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet18_4849Form;
class Packet39_87Form;
class PacketD4_E4Form;

struct MeasurementHeader48 {
    Float80 time;
    int16_t week = 0;
    Float80 gpsShift;
    Float80 glonassShift;
    float drift = 0;
};
struct MeasurementRecord48 {
    uint8_t channel = 0, code = 0, satellite = 0, satellite2 = 0, snr = 0, mode = 0;
    uint16_t state = 0;
    int16_t pseudorangeFlag = 0;
    int32_t time = 0;
    double pseudorange = 0;
    float pseudorangeEstimate = 0;
    int16_t dopplerFlag = 0;
    float doppler = 0;
    float dopplerEstimate = 0;
};
struct Measurements48 {
    MeasurementHeader48 header;
    std::vector<MeasurementRecord48> records;
};
// An accepted 0x48 (the routing table passes the header and whole records only).
Measurements48 ParseMeasurements48(const FrameView& d);

struct ChannelInfoRecord87 {
    uint8_t code = 0, satellite = 0, snr = 0, mode = 0;
    uint16_t status = 0;
    double pseudorange = 0;
    float doppler = 0;
    int16_t dataFlag = 0;
};
std::vector<ChannelInfoRecord87> ParseChannelInfo87(const FrameView& d);

struct TechHeaderE4 {
    uint16_t interval = 0;
    uint8_t timeScale = 0;
    double timeOfWeek = 0;
    int16_t week = 0;
    float gpsGlonass = 0;
    uint8_t count = 0;
};
struct TechRecordE4 {
    uint8_t b0 = 0;
    int8_t letter = 0;
    uint8_t snr = 0, sync = 0;
    double pseudorange = 0;
    float doppler = 0;
};
struct TechMeasurementsE4 {
    TechHeaderE4 header;
    std::vector<TechRecordE4> records;
};
TechMeasurementsE4 ParseTechMeasurementsE4(const FrameView& d);

// The satellite cells: 0x48's letter or number with its second number, 0xE4's letter and number.
QString Satellite48Text(uint8_t code, uint8_t satellite, uint8_t satellite2);
QString SatelliteE4Text(uint8_t b0, int8_t letter);

void InstallChannelMeasurementAnswers(BinrDecoder& decoder, ComPortModuleForm& main,
                                      Packet18_4849Form& measurements, Packet39_87Form& info,
                                      PacketD4_E4Form& tech);

} // namespace zc
