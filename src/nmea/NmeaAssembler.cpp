#include "nmea/NmeaAssembler.h"

#include <algorithm>
#include <cstring>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "platform/Messages.h"

namespace zc {

namespace {

constexpr char kHexUpper[] = "0123456789ABCDEF";

// Code page 1251, bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F. 0x98 is unassigned
// and kept as U+0098.
constexpr char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

} // namespace

// ---- Receiving -------------------------------------------------------------------------------

uint8_t NmeaChecksum(const char* begin, const char* end) {
    if (end <= begin)
        return 0;
    // Eight bytes at a time, folded at the end: a byte's place in the word does not matter.
    uint64_t word = 0;
    const char* p = begin;
    for (; end - p >= 8; p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        word ^= w;
    }
    word ^= word >> 32;
    word ^= word >> 16;
    word ^= word >> 8;
    auto x = static_cast<uint8_t>(word);
    for (; p < end; ++p)
        x ^= static_cast<uint8_t>(*p);
    return x;
}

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

QString NmeaFieldText(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        if (b < 0x80)
            s += QChar(b);
        else if (b < 0xC0)
            s += QChar(kCp1251High[b - 0x80]);
        else
            s += QChar(static_cast<char16_t>(0x0410 + (b - 0xC0)));
    }
    return s;
}

QByteArray NmeaWireBytes(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0x0410 && c <= 0x044F) {
            out += static_cast<char>(0xC0 + (c - 0x0410));
        } else {
            const auto* hit = std::find(std::begin(kCp1251High), std::end(kCp1251High), c);
            out += hit == std::end(kCp1251High)
                       ? '?'
                       : static_cast<char>(0x80 + (hit - std::begin(kCp1251High)));
        }
    }
    return out;
}

// ---- Sending ---------------------------------------------------------------------------------

int CloseNmeaSentence(char* buffer, int size, int p, SharedData& scratch) {
    if (!buffer || p < 0 || p > size - kNmeaClosingLength)
        return 0;
    const uint8_t x = p > 1 ? NmeaChecksum(buffer + 1, buffer + p) : 0;
    buffer[p] = '*';
    // The digits come least significant first; a value below 0x10 gets its leading "0".
    const int32_t n = HexChecksumDigits(scratch, x);
    buffer[p + 1] = n == 1 ? '0' : scratch.HexDigits[1];
    buffer[p + 2] = scratch.HexDigits[0];
    buffer[p + 3] = '\r';
    buffer[p + 4] = '\n';
    return p + kNmeaClosingLength;
}

NmeaSentenceBuilder::NmeaSentenceBuilder(ComPortModuleForm& main, std::vector<char>& buffer,
                                         int head)
    : main_(main), buffer_(buffer), head_(std::max(head, 0)) {}

NmeaSentenceBuilder& NmeaSentenceBuilder::Field(const QString& text) {
    const QByteArray bytes = NmeaWireBytes(text);
    return Field(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

NmeaSentenceBuilder& NmeaSentenceBuilder::Field(std::string_view bytes) {
    if (!first_)
        text_ += ',';
    first_ = false;
    text_ += bytes;
    return *this;
}

NmeaSentenceBuilder& NmeaSentenceBuilder::Text(const QString& text) {
    const QByteArray bytes = NmeaWireBytes(text);
    text_.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    first_ = false;
    return *this;
}

bool NmeaSentenceBuilder::Send() {
    const int size = static_cast<int>(buffer_.size());
    if (size < head_ + kNmeaClosingLength)
        return false; // not allocated yet: the port is closed
    const size_t room = static_cast<size_t>(size - head_ - kNmeaClosingLength);
    if (text_.size() > room) {
        const bool en = main_.Mode.LanguageEnglish == 1;
        const QString most = QString::number(size - kNmeaClosingLength);
        TheMessages().show(
            "Error",
            en ? QString("The sentence does not fit its buffer: at most %1 characters before "
                         "\"*\"!")
                     .arg(most)
               : QString::fromUtf8("Предложение не помещается в буфер: не более %1 символов "
                                   "до \"*\"!")
                     .arg(most),
            MsgIcon::Warning);
        return false;
    }
    std::copy(text_.begin(), text_.end(), buffer_.begin() + head_);
    const int p = head_ + static_cast<int>(text_.size());
    const int n = CloseNmeaSentence(buffer_.data(), size, p, main_.Data);
    sent_.assign(buffer_.data(), static_cast<size_t>(n));
    main_.WritePort(reinterpret_cast<const uint8_t*>(buffer_.data()), static_cast<size_t>(n));
    return true;
}

} // namespace zc
