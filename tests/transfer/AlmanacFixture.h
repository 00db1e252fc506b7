// The almanac dialog on the whole program (fake port, virtual time), with a scripted receiver:
// every frame the dialog writes is taken apart, timed and, when the script says so, answered
// with a 0x40 as the decoder would get it.
#pragma once

#include <functional>
#include <optional>

#include "transfer/TransferFixture.h"
#include "transfer/Packet20_40.h"

namespace zc::test {

// Builds patterned wire records: system, number, health, then distinct bytes (0x10 among them).
inline Bytes GpsRecord(uint8_t number, uint8_t health = 0, uint8_t system = 1) {
    Bytes b(60);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = uint8_t(0x0B + 5 * i);
    b[0] = system;
    b[1] = number;
    b[2] = health;
    b[3] = number;
    return b;
}
inline Bytes GlonassRecord(uint8_t number, uint8_t health = 0) {
    Bytes b(42);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = uint8_t(0x31 + 3 * i);
    b[0] = 2;
    b[1] = number;
    b[2] = health;
    return b;
}

struct AlmanacBoard : TransferBoard<std::optional<Bytes>> {
    explicit AlmanacBoard(int lang = 1, double ppi = 96.0)
        : TransferBoard("Packet20_40Form", 9, 0x40, lang, ppi) {
        dialog = static_cast<Packet20_40Form*>(form("Packet20_40Form"));
    }
    Packet20_40Form* dialog = nullptr;
};

// The receiver that has no almanac: every request answered with its two bytes.
inline std::optional<Bytes> NoAlmanac(const Bytes& r) {
    return r.size() == 2 ? std::optional<Bytes>(r) : std::nullopt;
}

} // namespace zc::test
