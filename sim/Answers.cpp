#include "sim/Answers.h"

#include <cmath>

#include "sim/Wire.h"

namespace zc::sim {

namespace {

constexpr size_t kTextField = 21;
constexpr double kEarthRadius = 6371000.0;
constexpr double kWeekMs = 7 * 86400000.0;

void putText(std::vector<uint8_t>& out, const std::string& text) {
    for (size_t i = 0; i < kTextField; ++i)
        out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

} // namespace

std::vector<uint8_t> connectionOkData() {
    return {};
}

std::vector<uint8_t> versionData(const Identity& id) {
    std::vector<uint8_t> d;
    d.reserve(76);
    d.push_back(id.channels);
    putText(d, id.receiverId);
    putU32(d, id.code);
    putText(d, id.softwareRevision);
    putU32(d, id.reserved1);
    putText(d, id.reservedText);
    putU32(d, id.reserved2);
    return d;
}

std::vector<uint8_t> dopsData(const Dops& dops) {
    std::vector<uint8_t> d;
    d.reserve(10);
    d.push_back(dops.gpsUsed);
    d.push_back(dops.glonassUsed);
    putF32(d, dops.hdop);
    putF32(d, dops.vdop);
    return d;
}

std::vector<uint8_t> stateVectorData(const Solution& s) {
    std::vector<uint8_t> d;
    d.reserve(69);
    putF64(d, s.latitude);
    putF64(d, s.longitude);
    putF64(d, s.height);
    putF32(d, s.rms);
    putFloat80(d, s.timeOfWeekMs);
    putU16(d, static_cast<uint16_t>(s.week));
    putF64(d, s.velocityNorth);
    putF64(d, s.velocityEast);
    putF64(d, s.velocityUp);
    putF32(d, s.frequencyDeviation);
    d.push_back(s.status);
    return d;
}

std::vector<uint8_t> l2ModeData(bool on) {
    return {static_cast<uint8_t>(on ? 1 : 0)};
}

void advanceOneSecond(Solution& s, double turnRate) {
    const double r = kEarthRadius + s.height;
    s.latitude += s.velocityNorth / r;
    const double c = std::cos(s.latitude);
    if (std::fabs(c) > 1e-9)
        s.longitude += s.velocityEast / (r * c);
    s.height += s.velocityUp;
    const double a = turnRate;
    const double north = s.velocityNorth * std::cos(a) - s.velocityEast * std::sin(a);
    const double east = s.velocityNorth * std::sin(a) + s.velocityEast * std::cos(a);
    s.velocityNorth = north;
    s.velocityEast = east;
    s.timeOfWeekMs += 1000.0;
    if (s.timeOfWeekMs >= kWeekMs) {
        s.timeOfWeekMs -= kWeekMs;
        ++s.week;
    }
}

} // namespace zc::sim
