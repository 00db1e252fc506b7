#include "core/BinrFrame.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zc {

namespace {

constexpr uint8_t kDle = 0x10;
constexpr uint8_t kEtx = 0x03;
constexpr uint8_t kCrcMark = 0xFF;

// rx.CrcTail while the CRC bytes after 0x10 0xFF arrive: 0 outside the CRC block, else
// kTailActive | the number of raw bytes taken so far (0..5) | kTailDoubledOnly once the reading
// with undoubled CRC bytes has failed. The CRC bytes of the reading still open are kept at
// PacketBuffer[PacketLength] and [PacketLength + 1], where the accepted frame has them; the raw
// bytes taken are rebuilt from them when needed.
constexpr int32_t kTailActive = 0x100;
constexpr int32_t kTailDoubledOnly = 0x10;
constexpr int32_t kTailCountMask = 0x0F;
// The most raw bytes the CRC block and the frame end can take: 10 10 10 10 10 03.
constexpr int kTailMax = 6;

inline uint16_t CrcStep(uint16_t crc, uint8_t byte) {
    return static_cast<uint16_t>((crc << 8) ^ kCrc16Table[((crc >> 8) ^ byte) & 0xFF]);
}

// kSlice.t[k][i]: the CRC of byte i followed by k zero bytes, to take 8 bytes a step.
struct SliceTables {
    uint16_t t[8][256];
};

constexpr SliceTables MakeSliceTables() {
    SliceTables s{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
        s.t[0][i] = crc;
    }
    for (int k = 1; k < 8; ++k)
        for (int i = 0; i < 256; ++i) {
            const uint16_t prev = s.t[k - 1][i];
            s.t[k][i] = static_cast<uint16_t>((prev << 8) ^ s.t[0][prev >> 8]);
        }
    return s;
}

constexpr SliceTables kSlice = MakeSliceTables();

uint16_t CrcRun(uint16_t crc, const uint8_t* p, size_t n) {
    const auto& t = kSlice.t;
    for (; n >= 8; p += 8, n -= 8)
        crc = static_cast<uint16_t>(t[7][(crc >> 8) ^ p[0]] ^ t[6][(crc & 0xFF) ^ p[1]] ^
                                    t[5][p[2]] ^ t[4][p[3]] ^ t[3][p[4]] ^ t[2][p[5]] ^
                                    t[1][p[6]] ^ t[0][p[7]]);
    for (; n > 0; ++p, --n)
        crc = CrcStep(crc, *p);
    return crc;
}

// Copies src[0 .. n) to dst up to the first 0x10; returns the number of bytes copied (n when
// there is no 0x10). The runs between the doubled 0x10s of the data are short, so this works
// in blocks of 16 rather than through memchr and memcpy.
inline size_t CopyUpToDle(uint8_t* dst, const uint8_t* src, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i dle = _mm_set1_epi8(static_cast<char>(kDle));
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, dle)));
        if (mask != 0)
            return i + static_cast<size_t>(__builtin_ctz(mask));
    }
#endif
    for (; i < n && src[i] != kDle; ++i)
        dst[i] = src[i];
    return i;
}

enum class Reading { Open, Failed, Complete };

struct TailReading {
    Reading state = Reading::Open;
    uint8_t crc[2] = {0, 0}; // the CRC bytes as far as they are known, low byte first
};

// The raw bytes after 0x10 0xFF read as lo hi 10 03.
TailReading ReadUndoubled(const uint8_t* raw, int n) {
    TailReading r;
    if (n > 0)
        r.crc[0] = raw[0];
    if (n > 1)
        r.crc[1] = raw[1];
    if ((n > 2 && raw[2] != kDle) || (n > 3 && raw[3] != kEtx) || n > 4)
        r.state = Reading::Failed;
    else if (n == 4)
        r.state = Reading::Complete;
    return r;
}

// The raw bytes after 0x10 0xFF read with every 0x10 CRC byte doubled, then 10 03.
TailReading ReadDoubled(const uint8_t* raw, int n) {
    TailReading r;
    int i = 0;
    for (int k = 0; k < 2; ++k) {
        if (i == n)
            return r;
        r.crc[k] = raw[i++];
        if (r.crc[k] == kDle) {
            if (i == n)
                return r;
            if (raw[i++] != kDle) {
                r.state = Reading::Failed;
                return r;
            }
        }
    }
    for (uint8_t end : {kDle, kEtx}) {
        if (i == n)
            return r;
        if (raw[i++] != end) {
            r.state = Reading::Failed;
            return r;
        }
    }
    r.state = i == n ? Reading::Complete : Reading::Failed;
    return r;
}

// Rebuilds the raw bytes taken so far in the CRC block into raw[0 .. n).
int TailRaw(const ReceiveState& rx, uint8_t* raw) {
    const int n = rx.CrcTail & kTailCountMask;
    const uint8_t lo = rx.PacketBuffer[rx.PacketLength];
    const uint8_t hi = rx.PacketBuffer[rx.PacketLength + 1];
    uint8_t form[kTailMax];
    int len = 0;
    form[len++] = lo;
    if ((rx.CrcTail & kTailDoubledOnly) && lo == kDle)
        form[len++] = kDle;
    form[len++] = hi;
    if ((rx.CrcTail & kTailDoubledOnly) && hi == kDle)
        form[len++] = kDle;
    form[len++] = kDle;
    form[len++] = kEtx;
    std::copy(form, form + std::min(n, len), raw);
    return std::min(n, len);
}

class Framer {
public:
    Framer(ReceiveState& rx, BinrFrameSink& sink) : rx_(rx), sink_(sink) {}

    void Run(int count) {
        rx_.ChunkLength = std::clamp(count, 0, kReceiveChunkSize);
        rx_.ChunkIndex = 0;
        const uint8_t* chunk = rx_.ReceiveChunk.data();
        while (rx_.ChunkIndex < rx_.ChunkLength) {
            if (rx_.DleRun == 0 && rx_.CrcTail == 0) {
                SkipPlainRun();
                if (rx_.ChunkIndex >= rx_.ChunkLength)
                    break;
            }
            Step(chunk[rx_.ChunkIndex]);
            // The byte was the 0xFF of a CRC block that begins now.
            if (rx_.CrcTail == kTailActive)
                TakeWholeTail();
            ++rx_.ChunkIndex;
        }
    }

private:
    // Takes a CRC block and frame end that follow in the chunk as lo hi 10 03, with neither
    // CRC byte a 0x10 and the CRC matching, at once. Both readings of the block agree on such
    // bytes; anything else is left to TailStep, byte by byte.
    void TakeWholeTail() {
        const int32_t at = rx_.ChunkIndex + 1;
        if (rx_.ChunkLength - at < 4)
            return;
        const uint8_t* q = rx_.ReceiveChunk.data() + at;
        if (q[0] == kDle || q[1] == kDle || q[2] != kDle || q[3] != kEtx)
            return;
        const auto crc = static_cast<uint16_t>(q[0] | (q[1] << 8));
        if (crc != rx_.CrcCaptured)
            return;
        rx_.CrcReceived = crc;
        rx_.ChunkIndex += 4; // at the frame's last byte, as the byte-wise reading is
        AcceptTail(q);
    }

    // Takes plain bytes at once: outside a frame up to the next 0x10; inside a frame the data
    // up to a 0x10 that is not doubled, or to the chunk's end. Stops before a byte that would
    // not fit the frame buffer; Step handles whatever comes next. The CRC goes over the bytes
    // as they came, so a doubled 0x10 counts twice.
    void SkipPlainRun() {
        const uint8_t* p = rx_.ReceiveChunk.data() + rx_.ChunkIndex;
        const uint8_t* const start = p;
        const uint8_t* const end = rx_.ReceiveChunk.data() + rx_.ChunkLength;
        if (!rx_.InPacket) {
            const void* dle = std::memchr(p, kDle, static_cast<size_t>(end - p));
            rx_.ChunkIndex +=
                static_cast<int32_t>(dle ? static_cast<const uint8_t*>(dle) - p : end - p);
            return;
        }
        uint8_t* dst = rx_.PacketBuffer.data() + rx_.PacketLength;
        uint8_t* const dstStart = dst;
        uint8_t* const dstEnd = rx_.PacketBuffer.data() + kPacketBufferSize;
        for (;;) {
            const size_t room =
                std::min(static_cast<size_t>(end - p), static_cast<size_t>(dstEnd - dst));
            const size_t run = CopyUpToDle(dst, p, room);
            dst += run;
            p += run;
            // A doubled 0x10: stored once, counted twice.
            if (run == room || end - p < 2 || p[1] != kDle)
                break;
            *dst++ = kDle;
            p += 2;
        }
        if (rx_.CrcMode)
            rx_.CrcRunning = CrcRun(rx_.CrcRunning, start, static_cast<size_t>(p - start));
        rx_.PacketLength += static_cast<int32_t>(dst - dstStart);
        rx_.ChunkIndex += static_cast<int32_t>(p - start);
    }

    void Crc(uint8_t b) {
        if (rx_.CrcMode)
            rx_.CrcRunning = CrcStep(rx_.CrcRunning, b);
    }

    // Appends b to the frame. A frame that would outgrow the buffer is dropped and counted; the
    // byte then counts as one received outside a frame.
    bool Append(uint8_t b) {
        if (rx_.PacketLength >= kPacketBufferSize) {
            rx_.InPacket = 0;
            rx_.PacketLength = 0;
            rx_.DleRun = 0;
            sink_.CountReceptionError();
            return false;
        }
        rx_.PacketBuffer[rx_.PacketLength++] = b;
        return true;
    }

    void StartFrame(uint8_t id) {
        rx_.PacketBuffer[0] = kDle;
        rx_.PacketBuffer[1] = id;
        rx_.PacketLength = 2;
        rx_.InPacket = 1;
        rx_.DleRun = 0;
        if (rx_.CrcMode) {
            rx_.CrcRunning = 0;
            Crc(id);
            rx_.CrcCaptured = 1;
        }
    }

    void HandOver() {
        sink_.DecodeBinrResponse();
        rx_.InPacket = 0;
        rx_.PacketLength = 0;
        rx_.DleRun = 0;
    }

    // The 0x03 of 0x10 0x03 is stored; PacketLength counts it.
    void EndFrame() {
        if (rx_.CrcMode) {
            const int32_t l = rx_.PacketLength;
            rx_.CrcReceived =
                static_cast<uint16_t>(rx_.PacketBuffer[l - 4] | (rx_.PacketBuffer[l - 3] << 8));
            if (rx_.CrcReceived != rx_.CrcCaptured) {
                sink_.CountReceptionError();
                rx_.InPacket = 0;
                rx_.PacketLength = 0;
                rx_.DleRun = 0;
                return;
            }
        }
        HandOver();
    }

    void Step(uint8_t b) {
        if (rx_.CrcTail != 0) {
            TailStep(b);
            return;
        }
        if (rx_.DleRun == 0) {
            if (b == kDle) {
                if (rx_.InPacket)
                    Append(kDle); // its CRC comes once its meaning is known
                rx_.DleRun = 1;
            } else if (rx_.InPacket) {
                if (Append(b))
                    Crc(b);
            }
            return;
        }
        rx_.DleRun = 0;
        if (!rx_.InPacket) {
            if (b != kDle && b != kEtx && b != kCrcMark)
                StartFrame(b);
            return;
        }
        switch (b) {
        case kDle: // a doubled data 0x10, stored once, counted twice
            Crc(kDle);
            Crc(kDle);
            break;
        case kEtx:
            if (Append(kEtx))
                EndFrame();
            break;
        case kCrcMark:
            if (rx_.CrcMode)
                rx_.CrcCaptured = rx_.CrcRunning;
            if (!Append(kCrcMark))
                break;
            Crc(kCrcMark);
            // The CRC bytes and the frame end need 4 more bytes of the buffer in every reading.
            if (rx_.CrcMode && rx_.PacketLength + 4 <= kPacketBufferSize)
                rx_.CrcTail = kTailActive;
            break;
        default:
            StartFrame(b);
            break;
        }
    }

    // One raw byte of the CRC block or the frame end after 0x10 0xFF.
    void TailStep(uint8_t b) {
        uint8_t raw[kTailMax + 1];
        int n = TailRaw(rx_, raw);
        raw[n++] = b;
        TailReading undoubled = ReadUndoubled(raw, n);
        TailReading doubled = ReadDoubled(raw, n);
        if (rx_.CrcMode == 0)
            undoubled.state = doubled.state = Reading::Failed;
        for (TailReading* r : {&undoubled, &doubled}) {
            if (r->state != Reading::Complete)
                continue;
            rx_.CrcReceived = static_cast<uint16_t>(r->crc[0] | (r->crc[1] << 8));
            if (rx_.CrcReceived == rx_.CrcCaptured) {
                AcceptTail(r->crc);
                return;
            }
            r->state = Reading::Failed;
        }
        if (undoubled.state == Reading::Failed && doubled.state == Reading::Failed) {
            // Neither reading holds: the bytes are frame bytes like any others.
            rx_.CrcTail = 0;
            for (int i = 0; i < n && rx_.ChunkLength != 0; ++i)
                Step(raw[i]);
            return;
        }
        const TailReading& open = undoubled.state == Reading::Open ? undoubled : doubled;
        rx_.PacketBuffer[rx_.PacketLength] = open.crc[0];
        rx_.PacketBuffer[rx_.PacketLength + 1] = open.crc[1];
        rx_.CrcTail = kTailActive | n;
        if (undoubled.state != Reading::Open)
            rx_.CrcTail |= kTailDoubledOnly;
    }

    void AcceptTail(const uint8_t* crc) {
        uint8_t* end = rx_.PacketBuffer.data() + rx_.PacketLength;
        end[0] = crc[0];
        end[1] = crc[1];
        end[2] = kDle;
        end[3] = kEtx;
        rx_.PacketLength += 4;
        rx_.CrcTail = 0;
        HandOver();
    }

    ReceiveState& rx_;
    BinrFrameSink& sink_;
};

} // namespace

const uint16_t kCrc16Table[256] = {
    0x0000, 0x1021, 0x2042, 0x3063, 0x4084, 0x50A5, 0x60C6, 0x70E7, 0x8108, 0x9129, 0xA14A, 0xB16B,
    0xC18C, 0xD1AD, 0xE1CE, 0xF1EF, 0x1231, 0x0210, 0x3273, 0x2252, 0x52B5, 0x4294, 0x72F7, 0x62D6,
    0x9339, 0x8318, 0xB37B, 0xA35A, 0xD3BD, 0xC39C, 0xF3FF, 0xE3DE, 0x2462, 0x3443, 0x0420, 0x1401,
    0x64E6, 0x74C7, 0x44A4, 0x5485, 0xA56A, 0xB54B, 0x8528, 0x9509, 0xE5EE, 0xF5CF, 0xC5AC, 0xD58D,
    0x3653, 0x2672, 0x1611, 0x0630, 0x76D7, 0x66F6, 0x5695, 0x46B4, 0xB75B, 0xA77A, 0x9719, 0x8738,
    0xF7DF, 0xE7FE, 0xD79D, 0xC7BC, 0x48C4, 0x58E5, 0x6886, 0x78A7, 0x0840, 0x1861, 0x2802, 0x3823,
    0xC9CC, 0xD9ED, 0xE98E, 0xF9AF, 0x8948, 0x9969, 0xA90A, 0xB92B, 0x5AF5, 0x4AD4, 0x7AB7, 0x6A96,
    0x1A71, 0x0A50, 0x3A33, 0x2A12, 0xDBFD, 0xCBDC, 0xFBBF, 0xEB9E, 0x9B79, 0x8B58, 0xBB3B, 0xAB1A,
    0x6CA6, 0x7C87, 0x4CE4, 0x5CC5, 0x2C22, 0x3C03, 0x0C60, 0x1C41, 0xEDAE, 0xFD8F, 0xCDEC, 0xDDCD,
    0xAD2A, 0xBD0B, 0x8D68, 0x9D49, 0x7E97, 0x6EB6, 0x5ED5, 0x4EF4, 0x3E13, 0x2E32, 0x1E51, 0x0E70,
    0xFF9F, 0xEFBE, 0xDFDD, 0xCFFC, 0xBF1B, 0xAF3A, 0x9F59, 0x8F78, 0x9188, 0x81A9, 0xB1CA, 0xA1EB,
    0xD10C, 0xC12D, 0xF14E, 0xE16F, 0x1080, 0x00A1, 0x30C2, 0x20E3, 0x5004, 0x4025, 0x7046, 0x6067,
    0x83B9, 0x9398, 0xA3FB, 0xB3DA, 0xC33D, 0xD31C, 0xE37F, 0xF35E, 0x02B1, 0x1290, 0x22F3, 0x32D2,
    0x4235, 0x5214, 0x6277, 0x7256, 0xB5EA, 0xA5CB, 0x95A8, 0x8589, 0xF56E, 0xE54F, 0xD52C, 0xC50D,
    0x34E2, 0x24C3, 0x14A0, 0x0481, 0x7466, 0x6447, 0x5424, 0x4405, 0xA7DB, 0xB7FA, 0x8799, 0x97B8,
    0xE75F, 0xF77E, 0xC71D, 0xD73C, 0x26D3, 0x36F2, 0x0691, 0x16B0, 0x6657, 0x7676, 0x4615, 0x5634,
    0xD94C, 0xC96D, 0xF90E, 0xE92F, 0x99C8, 0x89E9, 0xB98A, 0xA9AB, 0x5844, 0x4865, 0x7806, 0x6827,
    0x18C0, 0x08E1, 0x3882, 0x28A3, 0xCB7D, 0xDB5C, 0xEB3F, 0xFB1E, 0x8BF9, 0x9BD8, 0xABBB, 0xBB9A,
    0x4A75, 0x5A54, 0x6A37, 0x7A16, 0x0AF1, 0x1AD0, 0x2AB3, 0x3A92, 0xFD2E, 0xED0F, 0xDD6C, 0xCD4D,
    0xBDAA, 0xAD8B, 0x9DE8, 0x8DC9, 0x7C26, 0x6C07, 0x5C64, 0x4C45, 0x3CA2, 0x2C83, 0x1CE0, 0x0CC1,
    0xEF1F, 0xFF3E, 0xCF5D, 0xDF7C, 0xAF9B, 0xBFBA, 0x8FD9, 0x9FF8, 0x6E17, 0x7E36, 0x4E55, 0x5E74,
    0x2E93, 0x3EB2, 0x0ED1, 0x1EF0};

void Crc16Update(uint16_t& crc, uint8_t byte) {
    crc = CrcStep(crc, byte);
}

void EncodeBinrFrame(const uint8_t* frame, size_t length, bool crcMode, std::vector<uint8_t>& out) {
    out.clear();
    if (length < 4)
        return;
    const uint8_t* data = frame + 2;
    const size_t dataLength = length - 4;
    const size_t dles = static_cast<size_t>(std::count(data, data + dataLength, kDle));
    out.reserve(length + dles + (crcMode ? 4 : 0));
    out.push_back(kDle);
    out.push_back(frame[1]);
    for (size_t i = 0; i < dataLength; ++i) {
        out.push_back(data[i]);
        if (data[i] == kDle)
            out.push_back(kDle);
    }
    if (crcMode) {
        const uint16_t crc = CrcRun(0, out.data() + 1, out.size() - 1);
        out.push_back(kDle);
        out.push_back(kCrcMark);
        out.push_back(static_cast<uint8_t>(crc & 0xFF));
        out.push_back(static_cast<uint8_t>(crc >> 8));
    }
    out.push_back(frame[length - 2]);
    out.push_back(frame[length - 1]);
}

void BinrFramer(ReceiveState& rx, BinrFrameSink& sink, int count) {
    Framer(rx, sink).Run(count);
}

void ResetFramingState(ReceiveState& rx) {
    rx.ChunkLength = 0;
    rx.InPacket = 0;
    rx.DleRun = 0;
    rx.NmeaLineLength = 0;
    rx.CrcTail = 0;
}

} // namespace zc
