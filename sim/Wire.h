// The simulated receiver's side of the BINR wire: its own CRC, frame encoder and frame decoder,
// written apart from the program's framer so that each checks the other.
//
// Frame: 0x10, id, data with every 0x10 doubled, optionally 0x10 0xFF and the CRC-16 (low byte
// first), then 0x10 0x03. The CRC (polynomial 0x1021, initial 0, MSB first, no final XOR) covers
// the id and the stuffed data, so a doubled 0x10 enters it twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zc::sim {

constexpr uint8_t kDle = 0x10;
constexpr uint8_t kEtx = 0x03;
constexpr uint8_t kCrcMark = 0xFF;

// CRC-16 of `n` bytes, continuing from `crc` (bit by bit, no table).
uint16_t crc16(const uint8_t* p, size_t n, uint16_t crc = 0);

struct EncodeOptions {
    bool crc = false;            // append the CRC block
    bool doubleDleInCrc = false; // double a 0x10 among the two CRC bytes (default: as they are)
};

// The wire bytes of one frame with `id` and the unstuffed `data`.
std::vector<uint8_t> encodeFrame(uint8_t id, const std::vector<uint8_t>& data,
                                 EncodeOptions options = {});

// One frame taken off the wire.
struct DecodedFrame {
    uint8_t id = 0;
    std::vector<uint8_t> data; // unstuffed, without the CRC block
    bool hasCrc = false;       // the frame carried a CRC block
    bool crcOk = false;        // ... and it matched
};

// Frames a byte stream, across any number of chunks. A CRC block is recognised whether the
// sender doubled a 0x10 in it or not. Bytes outside a frame are ignored; a 0x10 followed by a
// byte other than 0x10, 0x03 or 0xFF starts a new frame and drops the one in progress; a frame
// whose data grows beyond `maxData` bytes is dropped.
class FrameDecoder {
public:
    explicit FrameDecoder(size_t maxData = 4096) : maxData_(maxData) {}

    // Appends every frame completed by these bytes to `out`.
    void feed(const uint8_t* p, size_t n, std::vector<DecodedFrame>& out);
    void reset();

    // Frames dropped unfinished (overlong, broken CRC block, or cut by a new frame start).
    size_t droppedFrames() const { return dropped_; }

private:
    enum class State { Outside, Data, CrcTail };
    void startFrame(uint8_t id);
    void drop();

    size_t maxData_;
    State state_ = State::Outside;
    bool dle_ = false;
    uint16_t crc_ = 0;
    uint16_t captured_ = 0;
    DecodedFrame frame_;
    std::vector<uint8_t> tail_; // raw bytes after 0x10 0xFF
    size_t dropped_ = 0;
};

// Little-endian writers.
void putU16(std::vector<uint8_t>& out, uint16_t v);
void putU32(std::vector<uint8_t>& out, uint32_t v);
void putF32(std::vector<uint8_t>& out, float v);
void putF64(std::vector<uint8_t>& out, double v);

// The 10-byte x87 extended float: bytes 0..7 the significand with its explicit integer bit,
// bytes 8..9 the 15-bit exponent (bias 16383) and the sign in bit 15. A double converts exactly.
void putFloat80(std::vector<uint8_t>& out, double v);
// Reads one back (rounded to double).
double getFloat80(const uint8_t* p);

uint16_t getU16(const uint8_t* p);
uint32_t getU32(const uint8_t* p);
float getF32(const uint8_t* p);
double getF64(const uint8_t* p);

} // namespace zc::sim
