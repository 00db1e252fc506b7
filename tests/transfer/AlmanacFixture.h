// The almanac dialog on the whole program (fake port, virtual time), with a scripted receiver:
// every frame the dialog writes is taken apart, timed and, when the script says so, answered
// with a 0x40 as the decoder would get it.
#pragma once

#include <functional>
#include <optional>

#include "dialogs/DialogFixture.h"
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

struct Sent {
    int64_t at; // ms after the fixture's start
    Bytes data; // the request's data, unstuffed
};

struct AlmanacBoard : Board {
    explicit AlmanacBoard(int lang = 1, double ppi = 96.0) : Board(1, lang, ppi) {
        dialog = static_cast<Packet20_40Form*>(form("Packet20_40Form"));
        Tick(main().CheckListBox2, 9, true);
        if (!dialog->isVisible())
            dialog->ShowForm();
        start = clock.nowMs();
        messages->whileShown = [this](const ShownMessage& m) {
            shownAt.push_back(clock.nowMs() - start);
        };
        port->clearWritten();
    }
    // Runs virtual time in 100 ms steps (every send and wait of the workers falls on one),
    // answering each frame written as `receiver` says.
    void Run(int64_t ms) {
        for (int64_t t = 0; t < ms; t += 100) {
            clock.advance(100);
            Collect();
        }
    }
    void Collect() {
        while (seen < port->writes.size()) {
            const Bytes& w = port->writes[seen++];
            Bytes data;
            // 10 20 data 10 03, every 0x10 of the data doubled.
            for (size_t i = 2; i + 2 < w.size(); ++i) {
                data.push_back(w[i]);
                if (w[i] == 0x10)
                    ++i;
            }
            sent.push_back({clock.nowMs() - start, data});
            if (receiver)
                if (auto answer = receiver(data))
                    Decode(0x40, *answer);
        }
    }
    std::vector<int64_t> Times() const {
        std::vector<int64_t> t;
        for (const Sent& s : sent)
            t.push_back(s.at);
        return t;
    }
    void Click(QPushButton* b) {
        start = clock.nowMs();
        b->click();
        Collect();
    }
    Packet20_40Form* dialog = nullptr;
    std::function<std::optional<Bytes>(const Bytes& request)> receiver;
    std::vector<Sent> sent;
    std::vector<int64_t> shownAt;
    size_t seen = 0;
    int64_t start = 0;
};

// The receiver that has no almanac: every request answered with its two bytes.
inline std::optional<Bytes> NoAlmanac(const Bytes& r) {
    return r.size() == 2 ? std::optional<Bytes>(r) : std::nullopt;
}

} // namespace zc::test
