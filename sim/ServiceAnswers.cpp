/*
 * Answers the service requests from one ServiceState, which the caller owns and passes to each
 * call. A request handler checks the length and the value ranges it cares about, changes the
 * state, then builds the answer from the changed state; an empty optional means that nothing is
 * sent. A calibration spans several calls: calibrationRequest starts the countdown and serviceTick
 * runs it down and delivers the result.
 */
#include "sim/ServiceAnswers.h"

#include "sim/Wire.h"

namespace zc::sim {

namespace {

constexpr size_t kDetectorWindows = 18;
constexpr uint8_t kGlonass = 1, kGps = 2;
// 1 x 3600 + 2 x 60 + 5 seconds.
constexpr uint32_t kBlockTime = 3725; // 01:02:05

} // namespace

std::vector<uint8_t> adcData(const ServiceState& s) {
    std::vector<uint8_t> d;
    for (uint16_t v : s.adc)
        putU16(d, v);
    // The long form adds three signed values to the eight unsigned ones: 16 + 6 = 22 bytes.
    if (s.adcLongForm)
        for (int16_t v : s.adcExtra)
            putU16(d, static_cast<uint16_t>(v));
    return d;
}

std::vector<uint8_t> calibrationData(bool running, int16_t value) {
    std::vector<uint8_t> d{static_cast<uint8_t>(running ? 1 : 0)};
    putU16(d, static_cast<uint16_t>(value));
    return d;
}

std::vector<uint8_t> harmonicsListData(const ServiceState& s) {
    // The centre frequencies of the last request, or the dialog's defaults.
    uint32_t centre[2] = {1602000000, 1575450000};
    // The windows are empty until a detector request has stored them, so the length is checked
    // before the offsets are used. Offsets 3 and 11 count from the request's mode byte, which is
    // stored with the windows.
    if (s.detectorWindows.size() == kDetectorWindows) {
        centre[0] = getU32(&s.detectorWindows[3]);
        centre[1] = getU32(&s.detectorWindows[11]);
    }
    // Two blocks of three points. Each block takes 1 + 4 + 3 x 5 = 20 bytes, which makes 42 with
    // these two.
    std::vector<uint8_t> d{2, 3};
    const uint8_t systems[2] = {kGlonass, kGps};
    for (int b = 0; b < 2; ++b) {
        d.push_back(systems[b]);
        putU32(d, kBlockTime + static_cast<uint32_t>(b));
        for (int p = 0; p < 3; ++p) {
            putU32(d, centre[b] + static_cast<uint32_t>(p) * 1000);
            d.push_back(static_cast<uint8_t>(40 + p));
        }
    }
    return d;
}

std::optional<std::vector<uint8_t>> serviceTick(ServiceState& s) {
    // A start sets 2 ticks: the first call leaves 1 and returns nothing, the second reaches 0 and
    // returns the value. At 0 the first test stops the count from going negative.
    if (s.calibrationTicksLeft <= 0 || --s.calibrationTicksLeft > 0)
        return std::nullopt;
    return calibrationData(false, s.calibration);
}

namespace {

// A setting of one byte, 0 or 1: the query answers it, a set changes it first.
std::optional<std::vector<uint8_t>> switchRequest(uint8_t& value,
                                                  const std::vector<uint8_t>& data) {
    // A byte above 1 fails this test and, not being empty, is refused below with the value
    // unchanged.
    if (data.size() == 1 && data[0] <= 1)
        value = data[0];
    else if (!data.empty())
        return std::nullopt;
    return std::vector<uint8_t>{value};
}

} // namespace

std::optional<std::vector<uint8_t>> frequencyPlanRequest(ServiceState& s,
                                                         const std::vector<uint8_t>& data) {
    return switchRequest(s.frequencyPlan, data);
}

std::optional<std::vector<uint8_t>> antennaRequest(ServiceState& s,
                                                   const std::vector<uint8_t>& data) {
    return switchRequest(s.antenna, data);
}

std::optional<std::vector<uint8_t>> vtCodeRequest(ServiceState& s,
                                                  const std::vector<uint8_t>& data) {
    if (data.size() == 5) {
        s.vtSatellite = data[0];
        s.vtCode = getU32(&data[1]);
    } else if (!data.empty()) {
        return std::nullopt;
    }
    std::vector<uint8_t> d{s.vtSatellite};
    putU32(d, s.vtCode);
    return d;
}

std::optional<std::vector<uint8_t>> gpioRequest(ServiceState& s, const std::vector<uint8_t>& data) {
    if (data.size() == 4) {
        // Checked before anything changes; the line number must stay below 32, as a wider shift of
        // a 32-bit value is undefined.
        if (data[0] >= 32 || data[1] > 1 || data[2] > 1)
            return std::nullopt;
        const uint32_t bit = uint32_t{1} << data[0];
        s.gpioDirections = data[1] ? s.gpioDirections | bit : s.gpioDirections & ~bit;
        s.gpioLevels = data[2] ? s.gpioLevels | bit : s.gpioLevels & ~bit;
    } else if (!data.empty()) {
        return std::nullopt;
    }
    std::vector<uint8_t> d;
    putU32(d, s.gpioDirections);
    putU32(d, s.gpioLevels);
    return d;
}

std::optional<std::vector<uint8_t>> calibrationRequest(ServiceState& s,
                                                       const std::vector<uint8_t>& data) {
    if (data.size() == 1 && data[0] == 0)
        return calibrationData(s.calibrationTicksLeft > 0, s.calibration);
    if (data.size() == 1 && data[0] == 1) {
        // A start during a running calibration begins the countdown again.
        s.calibrationTicksLeft = kCalibrationTicks;
        return calibrationData(true, s.calibration);
    }
    if (data.size() == 3 && data[0] == 2) {
        s.calibration = static_cast<int16_t>(getU16(&data[1]));
        // Setting a value ends a running calibration, so serviceTick will not send a result for
        // it.
        s.calibrationTicksLeft = 0;
        return calibrationData(false, s.calibration);
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> detectorRequest(ServiceState& s,
                                                    const std::vector<uint8_t>& data) {
    if (data.size() == 2 && data[0] == 0) {
        s.detectorOn = false;
        return std::vector<uint8_t>{0};
    }
    if (data.size() != kDetectorWindows)
        return std::nullopt;
    if (data[0] == 1) {
        s.detectorOn = true;
        // The whole request is kept, mode byte included, because harmonicsListData indexes it that
        // way.
        s.detectorWindows = data;
        return std::vector<uint8_t>{1};
    }
    if (data[0] == 0xFF) {
        // Stored first, so that the list is built around the new centre frequencies. The on/off
        // state stays as it was.
        s.detectorWindows = data;
        return harmonicsListData(s);
    }
    return std::nullopt;
}

} // namespace zc::sim
