/*
 * Builds the data part of the receiver's timing answers by appending fields to a fresh vector with
 * the little-endian writers of the wire module. The order of the put calls is the layout, so
 * moving one or changing its width shifts what follows it. The solution and the parameters are
 * only read, except by the zone request, which can store a new zone in the receiver for later zone
 * answers to use. The bytes come out unstuffed; encodeFrame doubles any 0x10 among them.
 */
#include "sim/TimeAnswers.h"

#include <chrono>
#include <cmath>

#include "sim/Answers.h"
#include "sim/Wire.h"

namespace zc::sim {

std::vector<uint8_t> timeZoneData(const Solution& s, const TimeParameters& t) {
    using namespace std::chrono;
    // The week is counted from the rollover of 22 August 1999.
    const int64_t zoneSeconds = int64_t{t.zoneHours} * 3600 + int64_t{t.zoneMinutes} * 60;
    const int64_t seconds = int64_t{s.week} * 7 * 86400 +
                            static_cast<int64_t>(std::floor(s.timeOfWeekMs / 1000.0)) + zoneSeconds;
    // Rounds down, where plain division would round towards zero and leave a negative time of day.
    // With week 0, time 0 and a zone of -3:-30, seconds is -12600 and days is -98999 / 86400 = -1,
    // so the answer shows 21 August and 73800 s, which is 20:30.
    const int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const year_month_day date{sys_days{year{1999} / August / 22} + std::chrono::days{days}};
    std::vector<uint8_t> d;
    putU32(d, static_cast<uint32_t>(seconds - days * 86400));
    d.push_back(static_cast<uint8_t>(unsigned{date.day()}));
    d.push_back(static_cast<uint8_t>(unsigned{date.month()}));
    putU16(d, static_cast<uint16_t>(int{date.year()}));
    d.push_back(static_cast<uint8_t>(t.zoneHours));
    d.push_back(static_cast<uint8_t>(t.zoneMinutes));
    return d;
}

// A length other than 0 or 2, or a zone out of range, leaves the stored zone as it was and gets no
// answer either.
std::optional<std::vector<uint8_t>> timeZoneRequest(Receiver& r, const std::vector<uint8_t>& data) {
    if (data.empty())
        return timeZoneData(r.solution, r.time);
    if (data.size() == 2) {
        // Hours and minutes each carry their own sign: 0xFD 0xE2 means -3 hours and -30 minutes.
        const auto hours = static_cast<int8_t>(data[0]);
        const auto minutes = static_cast<int8_t>(data[1]);
        if (hours >= -13 && hours <= 13 && minutes >= -59 && minutes <= 59) {
            r.time.zoneHours = hours;
            r.time.zoneMinutes = minutes;
        }
    }
    return std::nullopt;
}

std::vector<uint8_t> ionoData(const TimeParameters& t) {
    std::vector<uint8_t> d;
    for (float v : t.iono)
        putF32(d, v);
    d.push_back(t.ionoValidity);
    return d;
}

std::vector<uint8_t> utcData(const TimeParameters& t) {
    std::vector<uint8_t> d;
    putF64(d, t.utcA0);
    putF64(d, t.utcA1);
    putU32(d, static_cast<uint32_t>(t.t0t));
    putU16(d, t.wnt);
    putU16(d, static_cast<uint16_t>(t.deltatLS));
    putU16(d, t.wnlsf);
    putU16(d, t.dn);
    putU16(d, static_cast<uint16_t>(t.deltatLSF));
    d.push_back(t.gpsValidity);
    putU16(d, t.na);
    putF64(d, t.tc);
    d.push_back(t.glonassValidity);
    return d;
}

std::vector<uint8_t> glonassTimeData(const TimeParameters& t) {
    std::vector<uint8_t> d;
    putF64(d, t.glonassTc);
    putF32(d, t.glonassTgps);
    putU16(d, static_cast<uint16_t>(t.glonassNa));
    for (int8_t v : {t.glonassN4, t.glonassValid14, t.glonassKp})
        d.push_back(static_cast<uint8_t>(v));
    putF32(d, t.glonassB1);
    putF32(d, t.glonassB2);
    d.push_back(static_cast<uint8_t>(t.glonassValid68));
    return d;
}

std::vector<uint8_t> timeMarkData(const Solution& s) {
    std::vector<uint8_t> d;
    putFloat80(d, s.timeOfWeekMs + timing::kMarkOffsetMs);
    putU16(d, static_cast<uint16_t>(s.week));
    putF32(d, s.frequencyDeviation);
    d.push_back(0x01); // a solution exists
    return d;
}

std::vector<uint8_t> timeScaleShiftData() {
    std::vector<uint8_t> d;
    for (double v : timing::kShiftsMs)
        putFloat80(d, v);
    d.push_back(timing::kShiftValidity);
    return d;
}

std::vector<uint8_t> timeFrequencyData(const Solution& s) {
    std::vector<uint8_t> d;
    putFloat80(d, s.timeOfWeekMs);
    putU16(d, static_cast<uint16_t>(s.week));
    d.push_back(timing::kPpsScale);
    putF64(d, timing::kFrequencyShift);
    putF64(d, timing::kPpsOffsetNs);
    putU16(d, timing::kLeapSeconds);
    // Three zero bytes bring the 31 written so far to the fixed 34.
    d.insert(d.end(), 3, 0x00); // reserve
    return d;
}

} // namespace zc::sim
