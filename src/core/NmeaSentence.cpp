/*
 * Assembles an NMEA sentence and hands it to the port. Field and Text collect bytes in text_, then
 * Send copies them behind the head already in the buffer, and CloseNmeaSentence adds the checksum
 * and line end. Text is converted to code page 1251 first, so lengths are counted in bytes as
 * sent.
 */
#include "core/NmeaSentence.h"

#include <algorithm>
#include <cstring>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "platform/Cp1251.h"
#include "platform/Messages.h"

namespace zc {

uint8_t NmeaChecksum(const char* begin, const char* end) {
    if (end <= begin)
        return 0;
    // Eight bytes at a time, folded at the end: a byte's place in the word does not matter.
    uint64_t word = 0;
    // The XOR of the bytes "ABCDEFGH" is 0x08 whichever way the word is folded, so byte order has
    // no effect. The up to seven bytes left over are added singly at the end.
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

QString NmeaFieldText(std::string_view bytes) { return FromCp1251(bytes); }
QByteArray NmeaWireBytes(const QString& text) { return ToCp1251(text); }

// ---- Sending ---------------------------------------------------------------------------------

int CloseNmeaSentence(char* buffer, int size, int p, SharedData& scratch) {
    // Five bytes are written from p on, so they must fit behind the text. A return of 0 means the
    // buffer was left untouched.
    if (!buffer || p < 0 || p > size - kNmeaClosingLength)
        return 0;
    // The checksum starts after the "$" at index 0 and stops before the "*".
    const uint8_t x = p > 1 ? NmeaChecksum(buffer + 1, buffer + p) : 0;
    buffer[p] = '*';
    // The digits come least significant first; a value below 0x10 gets its leading "0".
    const int32_t n = HexChecksumDigits(scratch, x);
    // For 0x07 there is one digit and the text is "07"; for 0x35 the digits lie as '5', '3' and
    // are swapped into "35".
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
    // The comma goes before every field but the first, as the head brings its own. Fields "1", ""
    // and "3" give "1,,3", so an empty field keeps its place.
    if (!first_)
        text_ += ',';
    first_ = false;
    text_ += bytes;
    return *this;
}

NmeaSentenceBuilder& NmeaSentenceBuilder::Text(const QString& text) {
    const QByteArray bytes = NmeaWireBytes(text);
    text_.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    // Text adds no comma itself, but a Field that follows it will start with one.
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
        // This limit includes the head, unlike room: a 25 byte buffer allows 20 characters before
        // the "*".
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
    // Only the first n bytes count, since a longer earlier sentence may have left bytes behind
    // them. The result true means the sentence was passed to WritePort.
    sent_.assign(buffer_.data(), static_cast<size_t>(n));
    main_.WritePort(reinterpret_cast<const uint8_t*>(buffer_.data()), static_cast<size_t>(n));
    return true;
}

}  // namespace zc
