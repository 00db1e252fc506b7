// Feeds arbitrary bytes to the NMEA sentence assembler, in chunks the input itself cuts, and
// every accepted sentence to the field reader and the decoder's parsers. A plain line-by-line
// assembler over the same bytes must accept exactly the same sentences. Then the input becomes
// the text of a sentence that is closed as the builders close theirs, and must come back whole.
//
// Input: byte 0, bit 0: the sink resets the receive state after each GGA (as the end of the baud
// search does) and clears the received chunk (as the link's first start does); then runs of
// [cut byte][bytes]: the chunk is 1 + (cut & 0x7F) bytes long, or the whole rest when cut & 0x80.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BinrFrame.h"
#include "core/MainState.h"
#include "nmea/NmeaAssembler.h"
#include "nmea/NmeaDecoder.h"

namespace {

using zc::ReceiveState;

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// The sentence test written out plainly: the two characters before the last three are the
// "%02X" of the XOR of positions 1 to length-6.
bool Accepted(const std::string& line) {
    if (line.size() < 6)
        return false;
    unsigned x = 0;
    for (size_t i = 1; i + 5 < line.size(); ++i)
        x ^= static_cast<unsigned char>(line[i]);
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", x);
    return line.compare(line.size() - 4, 2, digits) == 0;
}

class Reference {
public:
    void Feed(const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const char c = static_cast<char>(p[i]);
            if (c == '$') {
                line_ = "$";
                in_ = true;
                cr_ = false;
            } else if (in_) {
                if (line_.size() >= static_cast<size_t>(zc::kNmeaLineSize)) {
                    in_ = cr_ = false;
                    continue;
                }
                line_ += c;
                if (c == '\r') {
                    cr_ = true;
                } else if (c == '\n' && cr_) {
                    in_ = cr_ = false;
                    if (Accepted(line_))
                        sentences.push_back(line_);
                }
            }
        }
    }
    std::vector<std::string> sentences;

private:
    std::string line_;
    bool in_ = false;
    bool cr_ = false;
};

void CheckFields(const char* line, int length) {
    char field[zc::kNmeaFieldSize];
    int start = zc::kNmeaFirstField;
    for (int k = 0; k < 60; ++k) {
        int32_t n = -1;
        const int at = zc::NextNmeaField(line, length, start, field, n);
        if (at < 0)
            return;
        Check(at < length && n >= 0 && n < zc::kNmeaFieldSize);
        Check(n == 0 || at - n == start);
        start = at + 1;
    }
}

template <size_t N>
void CheckTexts(const std::array<std::optional<std::string>, N>& texts, int length) {
    for (const auto& t : texts)
        Check(!t || t->size() <= static_cast<size_t>(length));
}

void Parse(const char* line, int length) {
    CheckFields(line, length);
    const auto fits = [length](const std::optional<std::string>& t) {
        return !t || t->size() <= static_cast<size_t>(length) + 2;
    };
    switch (zc::NmeaSentenceType(line, length)) {
    case zc::NmeaType::GGA: {
        const auto a = zc::ParseGga(line, length);
        Check(fits(a.satellites));
        Check(!a.altitude || !a.altitude->empty());
        break;
    }
    case zc::NmeaType::RMC: {
        const auto a = zc::ParseRmc(line, length);
        Check(fits(a.time) && fits(a.latitude) && fits(a.longitude) && fits(a.date));
        Check(!a.time || a.time->size() == 8);
        break;
    }
    case zc::NmeaType::RZA: {
        const auto a = zc::ParseRza(line, length);
        Check(!a.port || a.port->size() <= 1);
        if (a.baud)
            if (const auto rate = zc::RzaRetargetBaud(*a.baud))
                Check(*rate > 0 && a.baud->size() <= 7);
        break;
    }
    case zc::NmeaType::RZD:
        Check(fits(zc::ParseRzd(line, length).rms));
        break;
    case zc::NmeaType::RZE:
        Check(fits(zc::ParseRze(line, length).equipmentId));
        break;
    case zc::NmeaType::RZC:
        CheckTexts(zc::ParseRzc(line, length).fields, length);
        break;
    case zc::NmeaType::MSK:
        CheckTexts(zc::ParseMsk(line, length).fields, length);
        break;
    case zc::NmeaType::MSS: {
        const auto a = zc::ParseMss(line, length);
        for (const auto& f : a.fields)
            Check(f.size() <= static_cast<size_t>(length));
        break;
    }
    case zc::NmeaType::RZP:
        CheckTexts(zc::ParseRzp(line, length).fields, length);
        break;
    case zc::NmeaType::Other:
        break;
    }
}

class CheckingSink : public zc::NmeaSentenceSink {
public:
    CheckingSink(ReceiveState& rx, bool reset) : rx_(rx), reset_(reset) {}
    void DecodeNmeaSentence() override {
        const int32_t l = rx_.NmeaLineLength;
        Check(l >= zc::kNmeaShortestLine && l <= zc::kNmeaLineSize);
        const char* line = rx_.NmeaLine.data();
        Check(line[0] == '$' && line[l - 1] == '\n' && zc::NmeaChecksumAccepted(line, l));
        sentences.emplace_back(line, static_cast<size_t>(l));
        Parse(line, l);
        if (reset_ && zc::NmeaSentenceType(line, l) == zc::NmeaType::GGA) {
            zc::ResetFramingState(rx_);
            rx_.NmeaAssembling = 0;
            rx_.ReceiveChunk.fill(0);
        }
    }
    std::vector<std::string> sentences;

private:
    ReceiveState& rx_;
    bool reset_;
};

void Feed(ReceiveState& rx, zc::NmeaSentenceSink& sink, const uint8_t* bytes, size_t n) {
    while (n > 0) {
        const size_t take = n < rx.ReceiveChunk.size() ? n : rx.ReceiveChunk.size();
        std::memcpy(rx.ReceiveChunk.data(), bytes, take);
        zc::AssembleNmeaSentence(rx, sink, static_cast<int>(take));
        Check(rx.NmeaLineLength >= 0 && rx.NmeaLineLength <= zc::kNmeaLineSize);
        Check(rx.NmeaAssembling <= 1 && rx.NmeaCrSeen <= 1);
        Check(rx.NmeaAssembling == 1 || rx.NmeaCrSeen == 0);
        bytes += take;
        n -= take;
    }
}

void AssembleStream(const uint8_t* data, size_t size) {
    const bool reset = data[0] & 1;
    auto rx = std::make_unique<ReceiveState>();
    CheckingSink sink(*rx, reset);
    Reference reference;
    size_t at = 1;
    while (at < size) {
        const uint8_t cut = data[at++];
        size_t n = (cut & 0x80) ? size - at : 1u + (cut & 0x7F);
        if (n > size - at)
            n = size - at;
        Feed(*rx, sink, data + at, n);
        reference.Feed(data + at, n);
        at += n;
    }
    // Resetting the receive state after a sentence, or clearing the chunk, changes nothing.
    Check(sink.sentences == reference.sentences);
}

// The input as a sentence's text, closed by the sending rule, then received in two pieces.
void RoundTrip(const uint8_t* data, size_t size) {
    std::vector<char> buffer(size + 1 + zc::kNmeaClosingLength);
    buffer[0] = '$';
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        buffer[i + 1] = (c == '$' || c == '\r' || c == '\n') ? ' ' : c;
    }
    zc::SharedData scratch;
    const int n = zc::CloseNmeaSentence(buffer.data(), static_cast<int>(buffer.size()),
                                        static_cast<int>(size + 1), scratch);
    Check(n == static_cast<int>(buffer.size()));
    if (n > zc::kNmeaLineSize)
        return;
    auto rx = std::make_unique<ReceiveState>();
    CheckingSink sink(*rx, false);
    const size_t cut = data[0] % (static_cast<size_t>(n) + 1);
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
    Feed(*rx, sink, bytes, cut);
    Feed(*rx, sink, bytes + cut, static_cast<size_t>(n) - cut);
    Check(sink.sentences.size() == 1 &&
          sink.sentences[0] == std::string(buffer.data(), buffer.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    AssembleStream(data, size);
    RoundTrip(data, size);
    return 0;
}
