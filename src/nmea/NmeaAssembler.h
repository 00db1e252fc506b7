// NMEA 0183 sentences on the wire: "$", a five-character address, fields each preceded by ",",
// "*", the two upper-case hexadecimal digits of the XOR of every byte between "$" and "*", and
// CR LF.
//
// Receiving: AssembleNmeaSentence collects sentences from the received chunks, tests their
// checksum and hands each accepted one to a sink (the sentence decoder); NmeaFieldReader reads
// an accepted sentence's fields for the decoder.
//
// Sending: NmeaSentenceBuilder (core/NmeaSentence.h).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/MainState.h"
#include "core/NmeaSentence.h"

namespace zc {

class ComPortModuleForm;

// A field is copied into a buffer of this size (99 characters and a terminator) and must end
// before position kNmeaFieldLimit of the line.
constexpr int kNmeaFieldSize = 100;
constexpr int kNmeaFieldLimit = 99;
// The first field begins after "$", the five-character address and ",".
constexpr int kNmeaFirstField = 7;
// "$", "*", two digits, CR LF: the shortest line the checksum test accepts.
constexpr int kNmeaShortestLine = 6;

// What the assembler hands accepted sentences to.
class NmeaSentenceSink {
public:
    virtual ~NmeaSentenceSink() = default;
    // An accepted sentence is in rx.NmeaLine[0 .. rx.NmeaLineLength), "$" to LF.
    virtual void DecodeNmeaSentence() = 0;
};

// Assembles the first `count` bytes of rx.ReceiveChunk (at most its size). A "$" starts a new
// sentence whatever was being collected; bytes outside a sentence are ignored; an LF after a CR
// (other bytes may come between them) completes the line, which goes to the sink when its
// checksum matches and is dropped otherwise. The state lives in `rx` across chunks, and the pass
// runs over the whole count even when the sink resets the receive state or starts the link.
//
// A line that outgrows rx.NmeaLine without its CR LF is dropped; the next "$" starts afresh.
void AssembleNmeaSentence(ReceiveState& rx, NmeaSentenceSink& sink, int count);


// The checksum test of a complete line of `length` characters, CR LF included: the two
// characters before the last three (where "*hh" CR LF puts the digits) must be the upper-case
// hexadecimal digits of the XOR of positions 1 to length-6. A line too short to hold "$", "*hh"
// and CR LF is never accepted.
bool NmeaChecksumAccepted(const char* line, int length);

// Copies the field that begins at `start` of the accepted sentence line[0 .. length) into
// `field` (kNmeaFieldSize bytes, not terminated), stores its character count in `fieldLength`
// and returns the position of the delimiter that ends it ("," or "*"; the next field begins one
// position later). Returns -1, leaving `fieldLength` alone, when the field does not end before
// position kNmeaFieldLimit (a "," exactly there still ends one).
//
// The sentence ends at its "*" (position length-5): a field is never read from the checksum,
// the CR LF or what lies behind them. A field that starts beyond the "*" is absent: it reads as
// empty, and the position returned is the "*".
int NextNmeaField(const char* line, int length, int start, char* field, int32_t& fieldLength);

// Reads an accepted sentence's fields one after the other, the first at kNmeaFirstField.
class NmeaFieldReader {
public:
    NmeaFieldReader(const char* line, int length) : line_(line), length_(length) {}

    // Reads the next field; false (for this and every later call) once a field does not end
    // in time, which ends the decoding of the sentence.
    bool Next();
    // Reads over n fields.
    bool Skip(int n);
    // The field last read; valid until the next read.
    std::string_view Field() const { return {field_, static_cast<size_t>(fieldLength_)}; }

private:
    const char* line_;
    int length_;
    int next_ = kNmeaFirstField;
    bool failed_ = false;
    int32_t fieldLength_ = 0;
    char field_[kNmeaFieldSize];
};



} // namespace zc
