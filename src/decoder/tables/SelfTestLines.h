// The self-test result lines of the receiver test (request 0x11, answer 0x43) in both languages:
// the one table that the decoder's Russian lines and the dialog's English lines both follow.
// Every text is one whole line of the dialog's memo; each pair is {Russian, English}.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace zc {

struct SelfTestFlagLine {
    uint8_t kind; // the result kind of the answer (0 or 2)
    uint8_t bit;  // the bit of the result flags; a set bit is a failure
    std::array<const char*, 2> failed;
    std::array<const char*, 2> good;
};

struct SelfTestLineTable {
    // Five lines per kind, in the order they are shown.
    std::array<SelfTestFlagLine, 10> flags;
    std::array<const char*, 2> progress;   // every 0x43 answer
    std::array<const char*, 2> header;     // the first line of a result
    std::array<const char*, 2> channelsOk; // no failed channel
    const char* trailer;                   // the last line of a Russian kind-0 result
    const char* failedChannelEnglish;      // printf format with the channel number
};

extern const SelfTestLineTable SelfTestLines;

// The highest channel the 32-bit failure mask can name (bit i = channel i + 1).
inline constexpr int kSelfTestChannels = 32;

// The failed-channel line of channel n (1 .. 32) in a result of the kind.
QString SelfTestFailedChannelLine(bool english, uint8_t kind, int channel);

// Every line of a result, in order: the header, the five flag lines of the kind (the failure
// text for a set bit), "all channels good" for a mask of 0 or one line per set bit from
// channel 1 up, and in Russian, for kind 0, the trailer. A kind other than 0 or 2 has no lines.
QStringList SelfTestResultLines(bool english, uint8_t kind, uint8_t flags, uint32_t mask);

} // namespace zc
