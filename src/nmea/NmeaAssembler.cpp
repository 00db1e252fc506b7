#include "nmea/NmeaAssembler.h"

#include <algorithm>
#include <cstring>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "platform/Cp1251.h"
#include "platform/Messages.h"

namespace zc {

namespace {

constexpr char kHexUpper[] = "0123456789ABCDEF";


} // namespace

// ---- Receiving -------------------------------------------------------------------------------


bool NmeaChecksumAccepted(const char* line, int length) {
    if (length < kNmeaShortestLine)
        return false;
    const uint8_t x = NmeaChecksum(line + 1, line + length - kNmeaClosingLength);
    return line[length - 4] == kHexUpper[x >> 4] && line[length - 3] == kHexUpper[x & 0x0F];
}

void AssembleNmeaSentence(ReceiveState& rx, NmeaSentenceSink& sink, int count) {
    count = std::clamp(count, 0, kReceiveChunkSize);
    // The pass reads a copy: the sink may start the link, and the first start of a run clears
    // the received chunk, whose rest must still be assembled.
    uint8_t chunk[kReceiveChunkSize];
    std::memcpy(chunk, rx.ReceiveChunk.data(), static_cast<size_t>(count));
    char* line = rx.NmeaLine.data();
    int i = 0;
    while (i < count) {
        if (!rx.NmeaAssembling) {
            const auto* start = static_cast<const uint8_t*>(
                std::memchr(chunk + i, '$', static_cast<size_t>(count - i)));
            if (!start)
                return;
            i = static_cast<int>(start - chunk);
        }
        // The state in locals while bytes are only collected; back in rx before the sink runs.
        bool assembling = rx.NmeaAssembling != 0;
        uint8_t crSeen = rx.NmeaCrSeen;
        int32_t length = rx.NmeaLineLength;
        bool complete = false;
        for (; i < count; ++i) {
            const uint8_t b = chunk[i];
            if (b == '$') {
                line[0] = '$';
                length = 1;
                assembling = true;
                crSeen = 0;
                continue;
            }
            if (!assembling)
                break;
            if (length < 0 || length >= kNmeaLineSize) {
                // No CR LF for as long as the line holds: dropped, as a broken line is.
                assembling = false;
                crSeen = 0;
                length = 0;
                continue;
            }
            line[length++] = static_cast<char>(b);
            if (b == '\r') {
                crSeen = 1;
            } else if (b == '\n' && crSeen) {
                ++i;
                complete = true;
                break;
            }
        }
        rx.NmeaAssembling = assembling ? 1 : 0;
        rx.NmeaCrSeen = crSeen;
        rx.NmeaLineLength = length;
        if (complete) {
            rx.NmeaAssembling = 0;
            rx.NmeaCrSeen = 0;
            if (NmeaChecksumAccepted(line, length))
                sink.DecodeNmeaSentence();
            // Whatever the sink did to the receive state, the next sentence starts afresh.
            rx.NmeaLineLength = 0;
        }
    }
}

int NextNmeaField(const char* line, int length, int start, char* field, int32_t& fieldLength) {
    // The "*" of a well-formed sentence; nothing at or behind it is a field's text.
    const int end = std::max(length - kNmeaClosingLength, 0);
    if (start > end || start < 0) {
        fieldLength = 0;
        return end;
    }
    for (int i = start;; ++i) {
        const char c = line[i];
        if (c == ',') {
            fieldLength = i - start;
            return i;
        }
        if (i >= kNmeaFieldLimit)
            return -1;
        if (c == '*' || i == end) {
            fieldLength = i - start;
            return i;
        }
        field[i - start] = c;
    }
}

bool NmeaFieldReader::Next() {
    if (failed_)
        return false;
    const int at = NextNmeaField(line_, length_, next_, field_, fieldLength_);
    if (at < 0) {
        failed_ = true;
        fieldLength_ = 0;
        return false;
    }
    next_ = at + 1;
    return true;
}

bool NmeaFieldReader::Skip(int n) {
    for (int k = 0; k < n; ++k)
        if (!Next())
            return false;
    return true;
}



} // namespace zc
