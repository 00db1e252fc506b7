/*
 * Turns an id and data into wire bytes and a byte stream back into frames, and converts numbers to
 * and from their little-endian form. The encoder stuffs the data first and takes the CRC over the
 * stuffed bytes. The decoder is a state machine that moves from Outside to Data and, when a CRC
 * block follows, to CrcTail, updating the CRC as bytes arrive. Its state lives in members, so a
 * frame may be split between calls of feed at any byte.
 */
#include "sim/Wire.h"

#include <cmath>
#include <cstring>

namespace zc::sim {

// Passing an earlier result as `crc` continues the sum, so feeding bytes singly gives the same
// value as one call over the whole run; the decoder relies on this.
uint16_t crc16(const uint8_t* p, size_t n, uint16_t crc) {
    for (size_t i = 0; i < n; ++i) {
        crc ^= static_cast<uint16_t>(p[i]) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

std::vector<uint8_t> encodeFrame(uint8_t id, const std::vector<uint8_t>& data,
                                 EncodeOptions options) {
    std::vector<uint8_t> out;
    // The worst case: 2 bytes of start and id, every data byte doubled, 2 for the CRC mark, 4 for
    // two doubled CRC bytes and 2 for the end.
    out.reserve(data.size() * 2 + 10);
    out.push_back(kDle);
    out.push_back(id);
    for (uint8_t b : data) {
        out.push_back(b);
        if (b == kDle)
            out.push_back(kDle);
    }
    if (options.crc) {
        // Skips the leading 0x10, and must run before the CRC mark is appended, since neither
        // belongs to the sum.
        const uint16_t crc = crc16(out.data() + 1, out.size() - 1);
        out.push_back(kDle);
        out.push_back(kCrcMark);
        for (uint8_t b : {static_cast<uint8_t>(crc & 0xFF), static_cast<uint8_t>(crc >> 8)}) {
            out.push_back(b);
            if (b == kDle && options.doubleDleInCrc)
                out.push_back(kDle);
        }
    }
    out.push_back(kDle);
    out.push_back(kEtx);
    return out;
}

// The count of dropped frames survives a reset.
void FrameDecoder::reset() {
    state_ = State::Outside;
    dle_ = false;
    frame_ = {};
    tail_.clear();
}

// A frame still in progress is counted as dropped here. The CRC starts with the id, as in the
// encoder.
void FrameDecoder::startFrame(uint8_t id) {
    if (state_ != State::Outside)
        ++dropped_;
    state_ = State::Data;
    dle_ = false;
    frame_ = {};
    frame_.id = id;
    crc_ = crc16(&id, 1);
    tail_.clear();
}

void FrameDecoder::drop() {
    ++dropped_;
    reset();
}

// The CRC block after 0x10 0xFF, taken as raw bytes up to the closing 0x10 0x03: two bytes as
// they are, or with a 0x10 among them doubled. Returns false while it cannot be read yet.
static bool parseCrcTail(const std::vector<uint8_t>& t, uint16_t& crc) {
    const size_t n = t.size();
    // Waiting for four bytes keeps CRC bytes that happen to be 0x10 0x03 from being taken for the
    // closing pair.
    if (n < 4 || t[n - 2] != kDle || t[n - 1] != kEtx)
        return false;
    // Exactly two bytes before the closing pair are the CRC as it stands, even if one of them is a
    // single 0x10.
    if (n == 4) {
        crc = static_cast<uint16_t>(t[0] | (t[1] << 8));
        return true;
    }
    uint8_t b[2];
    size_t k = 0;
    // Longer tails must hold doubled 0x10s: 10 10 34 10 03 gives the bytes 10 and 34, so a CRC of
    // 0x3410. The loop stops short of the closing pair, and a 0x10 without its twin makes the tail
    // unreadable.
    for (size_t i = 0; i + 2 < n; ++i) {
        if (k == 2)
            return false;
        if (t[i] == kDle) {
            if (i + 3 >= n || t[i + 1] != kDle)
                return false;
            ++i;
        }
        b[k++] = t[i];
    }
    if (k != 2)
        return false;
    crc = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

void FrameDecoder::feed(const uint8_t* p, size_t n, std::vector<DecodedFrame>& out) {
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = p[i];
        switch (state_) {
        case State::Outside:
            // Only a 0x10 followed by an id opens a frame; the end of a frame joined halfway, or a
            // doubled 0x10 in it, just clears the flag.
            if (!dle_) {
                dle_ = (b == kDle);
            } else if (b == kDle || b == kEtx || b == kCrcMark) {
                dle_ = false;
            } else {
                startFrame(b);
            }
            break;
        case State::Data:
            if (!dle_) {
                if (b == kDle) {
                    // A 0x10 is held back until the next byte tells whether it is data, an end, a
                    // CRC mark or a new start, so it has not entered the CRC yet.
                    dle_ = true;
                } else if (frame_.data.size() >= maxData_) {
                    drop();
                } else {
                    frame_.data.push_back(b);
                    crc_ = crc16(&b, 1, crc_);
                }
            } else if (b == kDle) {
                dle_ = false;
                if (frame_.data.size() >= maxData_) {
                    drop();
                } else {
                    frame_.data.push_back(kDle);
                    // The encoder summed the stuffed data, so one 0x10 of data counts twice here.
                    const uint8_t two[2] = {kDle, kDle};
                    crc_ = crc16(two, 2, crc_);
                }
            } else if (b == kEtx) {
                out.push_back(std::move(frame_));
                reset();
            } else if (b == kCrcMark) {
                dle_ = false;
                // Keeps the sum over id and data to compare with the received one, once the tail
                // is complete.
                captured_ = crc_;
                state_ = State::CrcTail;
                tail_.clear();
            } else {
                startFrame(b);
            }
            break;
        case State::CrcTail: {
            tail_.push_back(b);
            uint16_t received = 0;
            if (parseCrcTail(tail_, received)) {
                frame_.hasCrc = true;
                frame_.crcOk = (received == captured_);
                out.push_back(std::move(frame_));
                reset();
            } else if (tail_.size() >= 6) {
                // Six bytes, two doubled CRC bytes and the closing pair, are the longest readable
                // tail, so more input could not help.
                drop();
            }
            break;
        }
        }
    }
}

void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

static void putU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void putF32(std::vector<uint8_t>& out, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    putU32(out, u);
}

void putF64(std::vector<uint8_t>& out, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    putU64(out, u);
}

// Widens the double by its bit fields, without rounding. Zero leaves exponent and significand at 0
// but keeps its sign.
void putFloat80(std::vector<uint8_t>& out, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    const uint16_t sign = (u >> 63) ? 0x8000 : 0;
    const int exp = static_cast<int>((u >> 52) & 0x7FF);
    uint64_t frac = u & ((uint64_t{1} << 52) - 1);
    uint64_t significand = 0;
    int e80 = 0;
    if (exp == 0x7FF) { // infinity or NaN
        e80 = 0x7FFF;
        significand = (uint64_t{1} << 63) | (frac << 11);
    } else if (exp != 0) {
        // Swaps the bias of 1023 for 16383. For 1.0 the exponent is 1023 - 1023 + 16383 = 16383
        // and the significand is just the top bit.
        e80 = exp - 1023 + 16383;
        significand = (uint64_t{1} << 63) | (frac << 11);
    } else if (frac != 0) { // subnormal double: normal in the wider format
        // Shifts the highest set bit up to bit 52 and lowers the exponent to match. The smallest
        // double, 2^-1074, has frac 1, so shift is 52 and e80 is 1 - 1023 - 52 + 16383 = 15309,
        // which is 16383 - 1074.
        int shift = 0;
        while (!(frac & (uint64_t{1} << 52))) {
            frac <<= 1;
            ++shift;
        }
        e80 = 1 - 1023 - shift + 16383;
        significand = frac << 11;
    }
    putU64(out, significand);
    putU16(out, static_cast<uint16_t>(sign | e80));
}

// Reads 10 bytes and, like the other getters, checks no length; the caller must have them.
double getFloat80(const uint8_t* p) {
    uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = (significand << 8) | p[i];
    const uint16_t se = getU16(p + 8);
    const int exp = se & 0x7FFF;
    const bool negative = se & 0x8000;
    double v;
    if (exp == 0x7FFF) {
        // The shift discards the explicit integer bit, so what remains is the fraction: zero for
        // infinity, nonzero for NaN.
        v = (significand << 1) ? std::nan("") : HUGE_VAL;
    } else {
        // The significand is read as a whole number, hence the extra -63. Exponent 0 has the same
        // scale as exponent 1.
        v = std::ldexp(static_cast<double>(significand), (exp == 0 ? 1 : exp) - 16383 - 63);
    }
    return negative ? -v : v;
}

uint16_t getU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t getU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

float getF32(const uint8_t* p) {
    const uint32_t u = getU32(p);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

double getF64(const uint8_t* p) {
    uint64_t u = 0;
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | p[i];
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

} // namespace zc::sim
