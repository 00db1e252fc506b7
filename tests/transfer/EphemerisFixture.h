// The ephemeris dialog on the whole program (fake port, virtual time), with a scripted receiver
// that answers each request with a run of 0x49 frames.
#pragma once

#include <vector>

#include "transfer/Packet19_49.h"
#include "transfer/TransferFixture.h"
#include "ui/IntervalTimer.h"

namespace zc::test {

// Patterned wire records: system, number, then distinct bytes (0x10 among them).
inline Bytes GpsEphemeris(uint8_t number) {
    Bytes b(130);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = uint8_t(0x07 + 3 * i);
    b[0] = 1;
    b[1] = number;
    return b;
}
inline Bytes GlonassEphemeris(uint8_t number, uint8_t carrier = 3) {
    Bytes b(93);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = uint8_t(0x21 + 7 * i);
    b[0] = 2;
    b[1] = number;
    b[2] = carrier;
    return b;
}

struct EphemerisBoard : TransferBoard<std::vector<Bytes>> {
    explicit EphemerisBoard(int lang = 1, double ppi = 96.0)
        : TransferBoard("Packet19_49Form", 6, 0x49, lang, ppi) {
        dialog = static_cast<Packet19_49Form*>(form("Packet19_49Form"));
    }
    IntervalTimer& Timer1() { return *main().Timer1; }
    // Stores records as a download would have left them, with Timer1 at rest again.
    void Store(std::initializer_list<Bytes> records) {
        for (const Bytes& r : records)
            Decode(0x49, r);
        dialog->AnswerReceived = 0;
        Timer1().stop();
        port->clearWritten();
        seen = 0;
    }
    QStringList Texts() const {
        QStringList t;
        for (const auto& m : messages->shown)
            t << m.text;
        return t;
    }
    Packet19_49Form* dialog = nullptr;
};

// The receiver that echoes every uploaded record.
inline std::vector<Bytes> Echo(const Bytes& r) {
    return r.size() == 130 || r.size() == 93 ? std::vector<Bytes>{r} : std::vector<Bytes>{};
}

template <class Record> Bytes WireOf(const Record& r) {
    const auto w = r.Wire();
    return Bytes(w.begin(), w.end());
}

} // namespace zc::test
