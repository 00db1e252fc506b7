/*
 * Runs the group-delay calibration as a small state machine. Requests start or cancel a run and
 * read or write single tables; each tick then moves the run on by one table. Both work on the same
 * tables, so a table read after its tick shows the calibrated values.
 */
#include "sim/DelayCalibration.h"

#include <cstring>

namespace zc::sim {

namespace {

// The floats are copied byte for byte, in the host's own order, as the set request copies them in.
std::vector<uint8_t> tableData(uint8_t kind, std::initializer_list<uint8_t> head,
                               const std::array<float, kDelayTableRows>& values) {
    std::vector<uint8_t> d = {kind};
    d.insert(d.end(), head);
    for (float v : values) {
        uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        d.insert(d.end(), raw, raw + 4);
    }
    return d;
}

} // namespace

std::array<float, kDelayTableRows> calibratedTable(int table, int run) {
    std::array<float, kDelayTableRows> v{};
    for (int r = 0; r < kDelayTableRows; ++r)
        v[r] = float((740.0 + 10.0 * table + 1.5 * (r - 7) + 0.1 * run) * 1e-6);
    return v;
}

std::optional<std::vector<uint8_t>> delayCalibrationRequest(DelayCalibration& c,
                                                            const std::vector<uint8_t>& data) {
    if (data.empty())
        return std::nullopt;
    switch (data[0]) {
    case 0x00:
        if (data.size() == 1)
            c.run = DelayCalibration::Run::None;
        return std::nullopt;
    case 0x01:
    case 0x02:
        if (data.size() > 2)
            return std::nullopt;
        // A start during a run replaces it and begins again at table 1. The averaging byte is
        // accepted but not used.
        c.run = data[0] == 0x01 ? DelayCalibration::Run::Full : DelayCalibration::Run::Background;
        c.next = 1;
        ++c.runs;
        return std::nullopt;
    case 0x03: {
        if (data.size() < 2 || data[1] < 1 || data[1] > 8)
            return std::nullopt;
        auto& table = c.tables[data[1] - 1];
        // A set is exactly 90 bytes: kind, table number and 22 floats of 4 bytes.
        if (data.size() == 2 + 4 * kDelayTableRows) {
            for (int r = 0; r < kDelayTableRows; ++r)
                std::memcpy(&table[r], data.data() + 2 + 4 * r, 4);
        } else if (data.size() != 2) {
            return std::nullopt;
        }
        return tableData(0x03, {data[1]}, table);
    }
    default: // 09 stores the tables: nothing to answer
        return std::nullopt;
    }
}

std::vector<std::vector<uint8_t>> delayCalibrationTick(DelayCalibration& c) {
    std::vector<std::vector<uint8_t>> out;
    if (c.run == DelayCalibration::Run::None)
        return out;
    // next is 7 once table 6 is done, so a run ends on its seventh tick. A background run ends
    // there without a message.
    if (c.next > kCalibratedTables) {
        if (c.run == DelayCalibration::Run::Full)
            out.push_back({0x00});
        c.run = DelayCalibration::Run::None;
        return out;
    }
    const auto n = static_cast<uint8_t>(c.next);
    // The result replaces what was stored, even values set by request. Tables 7 and 8 are not
    // touched by a run.
    c.tables[n - 1] = calibratedTable(n, c.runs);
    out.push_back({0x01, 0x00, n});
    out.push_back(tableData(0x01, {0x01, n}, c.tables[n - 1]));
    ++c.next;
    return out;
}

} // namespace zc::sim
