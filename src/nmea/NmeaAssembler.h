// NMEA 0183 sentences on the wire: "$", a five-character address, fields each preceded by ",",
// "*", the two upper-case hexadecimal digits of the XOR of every byte between "$" and "*", and
// CR LF.
//
// Receiving: AssembleNmeaSentence collects sentences from the received chunks, tests their
// checksum and hands each accepted one to a sink (the sentence decoder); NmeaFieldReader reads
// an accepted sentence's fields for the decoder.
//
// Sending: NmeaSentenceBuilder builds a sentence in one of the main window's sentence buffers,
// closes it and writes it to the port. Every NMEA dialog sends through it.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/MainState.h"

namespace zc {

class ComPortModuleForm;

// A field is copied into a buffer of this size (99 characters and a terminator) and must end
// before position kNmeaFieldLimit of the line.
constexpr int kNmeaFieldSize = 100;
constexpr int kNmeaFieldLimit = 99;
// The first field begins after "$", the five-character address and ",".
constexpr int kNmeaFirstField = 7;
// The head preset in a sentence buffer ("$PORZA," and the like).
constexpr int kNmeaHeadLength = 7;
// "$", "*", two digits, CR LF: the shortest line the checksum test accepts.
constexpr int kNmeaShortestLine = 6;
// What follows a sentence's text: "*", two digits, CR LF.
constexpr int kNmeaClosingLength = 5;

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

// The XOR of the bytes [begin, end), taken as unsigned 8-bit values.
uint8_t NmeaChecksum(const char* begin, const char* end);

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

// Text between the program and the wire, which carries code page 1251: a field's bytes as
// text, and text as wire bytes (a character without a 1251 form becomes '?').
QString NmeaFieldText(std::string_view bytes);
QByteArray NmeaWireBytes(const QString& text);

// Closes the sentence whose text stands in buffer[0 .. p): "*" at p, the two upper-case digits
// of the XOR of positions 1 to p-1 (a "0" first below 0x10), CR LF. The digits come from
// HexChecksumDigits through `scratch`. Returns the sentence's length p + 5, or 0, writing
// nothing, when that does not fit into `size` bytes.
int CloseNmeaSentence(char* buffer, int size, int p, SharedData& scratch);

// Builds one sentence in a sentence buffer of the main window (main.Templates.NmeaTemplate...)
// and writes it:
//
//     NmeaSentenceBuilder(main, main.Templates.NmeaTemplatePORZC).Field(a).Field(b).Send();
//
// The buffer's first `head` characters (the preset head, "$PORZC," and the like; 0 for the free
// sentence, whose text brings its own "$" and address) stay as they are; the fields follow,
// separated by ",". Send closes the sentence by CloseNmeaSentence and writes it with WritePort.
// A sentence that would not fit its buffer with "*", checksum and CR LF is refused as a whole:
// a message box says so and nothing is written or truncated.
class NmeaSentenceBuilder {
public:
    NmeaSentenceBuilder(ComPortModuleForm& main, std::vector<char>& buffer,
                        int head = kNmeaHeadLength);

    // A field: "," before it unless it is the first after the head. Text goes out in 1251.
    NmeaSentenceBuilder& Field(const QString& text);
    NmeaSentenceBuilder& Field(std::string_view bytes);
    NmeaSentenceBuilder& Field(const char* bytes) { return Field(std::string_view(bytes)); }
    // Text appended as it is, with no separator.
    NmeaSentenceBuilder& Text(const QString& text);

    // Closes and writes the sentence; false when it was refused (too long, or the buffers are
    // not allocated before the link's first start), with nothing written.
    bool Send();
    // The sentence as written by the last successful Send, "$" to LF.
    const std::string& Sent() const { return sent_; }

private:
    ComPortModuleForm& main_;
    std::vector<char>& buffer_;
    int head_;
    bool first_ = true;
    std::string text_; // after the head
    std::string sent_;
};

} // namespace zc
