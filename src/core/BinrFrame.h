// The BINR frame on the serial line: 0x10, id, data with every 0x10 doubled, in CRC mode
// 0x10 0xFF and the CRC-16 (low byte first), then 0x10 0x03.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/MainState.h"

namespace zc {

// One step of the CRC-16 with polynomial 0x1021, initial value 0, MSB first, no final XOR.
void Crc16Update(uint16_t& crc, uint8_t byte);
extern const uint16_t kCrc16Table[256];

// Builds the wire bytes of an unstuffed request frame (0x10, id, data, 0x10 0x03; length = data
// + 4, at least 4) into `out`, which is replaced and grows as needed: the id as it is, every data
// 0x10 doubled, the CRC block in CRC mode (its two bytes as they are), then the frame's last two
// bytes. A frame shorter than 4 bytes leaves `out` empty.
void EncodeBinrFrame(const uint8_t* frame, size_t length, bool crcMode, std::vector<uint8_t>& out);

// What the framer hands its frames to.
class BinrFrameSink {
public:
    virtual ~BinrFrameSink() = default;
    // A complete accepted frame is in rx.PacketBuffer[0 .. rx.PacketLength).
    virtual void DecodeBinrResponse() = 0;
    // A frame was rejected (CRC mismatch, overlong frame).
    virtual void CountReceptionError() = 0;
};

// Frames the first `count` bytes of rx.ReceiveChunk (at most its size). The state lives in `rx`
// across chunks; a sink that sets rx.ChunkLength to 0 ends the pass (the rest of the chunk is
// discarded). rx.CrcMode is read at every byte.
//
// A frame that outgrows rx.PacketBuffer is dropped and counted as one reception error; the
// framer then waits for the next frame start.
//
// In CRC mode the two CRC bytes after 0x10 0xFF are taken whether or not the sender doubled a
// 0x10 among them: rx.CrcTail holds the progress through them while they arrive. The frame
// is accepted as soon as either reading ends in 0x10 0x03 with a matching CRC, and stored as
// 10 id data 10 FF lo hi 10 03 either way. When neither reading matches, the bytes taken are
// framed again as plain frame bytes, so a mismatch, a frame start or a frame end among them has
// its usual effect.
void BinrFramer(ReceiveState& rx, BinrFrameSink& sink, int count);

// The framing resets of the link (start, baud search start and end): ChunkLength, InPacket,
// DleRun, NmeaLineLength and the CRC-block progress go to 0.
void ResetFramingState(ReceiveState& rx);

} // namespace zc
