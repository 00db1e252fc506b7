// Sending NMEA 0183 sentences: the text, "*", the two upper-case hexadecimal digits of the XOR
// of every byte between "$" and "*" (a "0" first below 0x10), CR LF. Every NMEA dialog and the
// link's identification query send through this.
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

// The head preset in a sentence buffer ("$PORZA," and the like).
constexpr int kNmeaHeadLength = 7;
// What follows a sentence's text: "*", two digits, CR LF.
constexpr int kNmeaClosingLength = 5;

// The XOR of the bytes [begin, end), taken as unsigned 8-bit values.
uint8_t NmeaChecksum(const char* begin, const char* end);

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

}  // namespace zc
