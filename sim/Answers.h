// What the simulated receiver knows and how it lays it out in its answers. Every value is plain
// data with deterministic defaults, so a test can set it, read it, and compare what the program
// shows with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zc::sim {

// Request and answer ids the simulator handles.
namespace ids {
constexpr uint8_t kCancelOutputs = 0x0E;    // stops every periodic output, no answer
constexpr uint8_t kVersionQuery = 0x1B;     // -> kVersion
constexpr uint8_t kDopsQuery = 0x21;        // -> kDops (no data: once; one byte: period)
constexpr uint8_t kConnectionTest = 0x26;   // -> kConnectionOk
constexpr uint8_t kStateVectorQuery = 0x27; // -> kStateVector (no data: once; one byte: period)
constexpr uint8_t kL2ModeQuery = 0xD6;      // -> kL2Mode
constexpr uint8_t kConnectionOk = 0x54;
constexpr uint8_t kDops = 0x60;
constexpr uint8_t kVersion = 0x70;
constexpr uint8_t kStateVector = 0x88;
constexpr uint8_t kL2Mode = 0xE6;
constexpr uint8_t kRestart = 0x01;          // stops the outputs; they start again after a restart
constexpr uint8_t kSelfTest = 0x11;         // 1: start the test (progress, then the result); 0: last result
constexpr uint8_t kSelfTestAnswer = 0x43;
} // namespace ids

// The result of the receiver's self-test, as its 0x43 answer carries it: the kind (0 or 2), the
// failure flags (bits 0 to 3 and 7) and the channel failure mask (bit i: channel i + 1).
struct SelfTest {
    uint8_t kind = 0;
    uint8_t flags = 0;
    uint32_t channelFailMask = 0;
    bool operator==(const SelfTest&) const = default;
};

// The navigation solution, as the next 0x88 carries it.
struct Solution {
    double latitude = 0.97305;                             // radians (about 55.75 degrees N)
    double longitude = 0.65651;                            // radians (about 37.62 degrees E)
    double height = 156.25;                                // metres
    float rms = 2.5f;                                      // metres
    double timeOfWeekMs = 3 * 86400000.0 + 10 * 3600000.0; // Wednesday 10:00:00
    int16_t week = 1200;                                   // counted from the 1999 rollover
    double velocityNorth = 5.0;                            // m/s along latitude
    double velocityEast = 0.0;                             // m/s along longitude
    double velocityUp = 0.0;                               // m/s along height
    float frequencyDeviation = 1.25e-7f;
    uint8_t status = 0x03;

    bool operator==(const Solution&) const = default;
};

// DOPs and satellites used, as each 0x60 carries them.
struct Dops {
    uint8_t gpsUsed = 8;
    uint8_t glonassUsed = 6;
    float hdop = 0.9f;
    float vdop = 1.4f;

    bool operator==(const Dops&) const = default;
};

// The receiver's identity, as the 0x70 carries it. Texts longer than 21 bytes are cut to 21.
struct Identity {
    uint8_t channels = 32;
    std::string receiverId = "ZRV-32 SIM";
    uint32_t code = 104729; // equipment number
    std::string softwareRevision = "4.30 SIM 2024.03";
    uint32_t reserved1 = 0;
    std::string reservedText = "BOOT 1.07";
    uint32_t reserved2 = 0;

    bool operator==(const Identity&) const = default;
};

// Answer data (without framing).
std::vector<uint8_t> connectionOkData();                 // 0x54: no data
std::vector<uint8_t> versionData(const Identity& id);    // 0x70: 76 bytes
std::vector<uint8_t> dopsData(const Dops& d);            // 0x60: 10 bytes
std::vector<uint8_t> stateVectorData(const Solution& s); // 0x88: 69 bytes
std::vector<uint8_t> l2ModeData(bool on);                // 0xE6: 1 byte

// The receiver's motion: one second of driving. The position moves by the velocity, the
// horizontal velocity turns by `turnRate` (radians per second, so the receiver drives in a
// circle), the time of week advances by 1000 ms and rolls over into the next week.
void advanceOneSecond(Solution& s, double turnRate);

constexpr double kDefaultTurnRate = 0.05235987755982988; // one circle in two minutes

} // namespace zc::sim
