// Feeds arbitrary bytes to the BINR framer, in chunks the input itself cuts, with the CRC mode
// off, on, and switched between chunks; a sink checks every frame handed over. Then the input's
// bytes go out through the encoder as the data of one frame, which must come back whole.
//
// Input: byte 0 = the frame id that makes the sink reset the framing state (as the end of the
// baud search does); then runs of [cut byte][bytes]: the chunk is 1 + (cut & 0x3F) bytes long,
// or the whole rest when cut & 0x80; cut & 0x40 switches the CRC mode before the chunk in the
// third pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/BinrFrame.h"

namespace {

using zc::ReceiveState;

void Check(bool ok) {
    if (!ok)
        std::abort();
}

void CheckState(const ReceiveState& rx) {
    Check(rx.PacketLength >= 0 && rx.PacketLength <= zc::kPacketBufferSize);
    Check(rx.DleRun == 0 || rx.DleRun == 1);
    Check(rx.InPacket == 0 || rx.InPacket == 1);
    if (rx.CrcTail != 0)
        Check(rx.InPacket == 1 && rx.PacketLength + 4 <= zc::kPacketBufferSize);
}

class CheckingSink : public zc::BinrFrameSink {
public:
    CheckingSink(ReceiveState& rx, int resetId) : rx_(rx), resetId_(resetId) {}

    void DecodeBinrResponse() override {
        const int32_t l = rx_.PacketLength;
        Check(l >= 4 && l <= zc::kPacketBufferSize);
        const uint8_t* f = rx_.PacketBuffer.data();
        Check(f[0] == 0x10 && f[l - 2] == 0x10 && f[l - 1] == 0x03);
        Check(f[1] != 0x10 && f[1] != 0x03 && f[1] != 0xFF);
        if (rx_.CrcMode)
            Check((f[l - 4] | (f[l - 3] << 8)) == rx_.CrcCaptured);
        frames.emplace_back(f, f + l);
        if (f[1] == 0xC2 && l > 4)
            rx_.CrcMode = f[2] & 1; // as the mode answer does
        if (f[1] == resetId_)
            zc::ResetFramingState(rx_);
    }
    void CountReceptionError() override { ++errors; }

    std::vector<std::vector<uint8_t>> frames;
    long errors = 0;

private:
    ReceiveState& rx_;
    int resetId_;
};

void Feed(ReceiveState& rx, zc::BinrFrameSink& sink, const uint8_t* bytes, size_t n) {
    while (n > 0) {
        const size_t take = n < rx.ReceiveChunk.size() ? n : rx.ReceiveChunk.size();
        std::memcpy(rx.ReceiveChunk.data(), bytes, take);
        zc::BinrFramer(rx, sink, static_cast<int>(take));
        CheckState(rx);
        bytes += take;
        n -= take;
    }
}

// The arbitrary stream, cut into chunks by the input.
void FrameStream(const uint8_t* data, size_t size, int pass) {
    auto rx = std::make_unique<ReceiveState>();
    rx->CrcMode = pass == 1 ? 1 : 0;
    CheckingSink sink(*rx, data[0]);
    size_t at = 1;
    while (at < size) {
        const uint8_t cut = data[at++];
        size_t n = (cut & 0x80) ? size - at : 1u + (cut & 0x3F);
        if (n > size - at)
            n = size - at;
        if (pass == 2 && (cut & 0x40))
            rx->CrcMode ^= 1;
        Feed(*rx, sink, data + at, n);
        at += n;
    }
}

// The input as the data of one frame: sent, then received with the CRC block as sent and with
// its 0x10 bytes doubled, cut in two where the input says.
void RoundTrip(const uint8_t* data, size_t size) {
    const uint8_t id = (data[0] == 0x10 || data[0] == 0x03 || data[0] == 0xFF) ? 0x54 : data[0];
    std::vector<uint8_t> frame = {0x10, id};
    frame.insert(frame.end(), data + 1, data + size);
    frame.insert(frame.end(), {0x10, 0x03});
    if (frame.size() + 4 > static_cast<size_t>(zc::kPacketBufferSize))
        return;
    std::vector<uint8_t> wire;
    for (int form = 0; form < 3; ++form) {
        const bool crc = form != 0;
        zc::EncodeBinrFrame(frame.data(), frame.size(), crc, wire);
        std::vector<uint8_t> expected(frame.begin(), frame.end() - 2);
        if (crc)
            expected.insert(expected.end(), wire.end() - 6, wire.end() - 2);
        expected.insert(expected.end(), {0x10, 0x03});
        if (form == 2) {
            std::vector<uint8_t> doubled(wire.begin(), wire.end() - 4);
            for (uint8_t b : {wire[wire.size() - 4], wire[wire.size() - 3]}) {
                doubled.push_back(b);
                if (b == 0x10)
                    doubled.push_back(b);
            }
            doubled.insert(doubled.end(), {0x10, 0x03});
            wire = doubled;
        }
        auto rx = std::make_unique<ReceiveState>();
        rx->CrcMode = crc ? 1 : 0;
        CheckingSink sink(*rx, -1);
        const size_t cut = size > 1 ? data[1] % (wire.size() + 1) : 0;
        Feed(*rx, sink, wire.data(), cut);
        Feed(*rx, sink, wire.data() + cut, wire.size() - cut);
        Check(sink.frames.size() == 1 && sink.errors == 0 && sink.frames[0] == expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    for (int pass = 0; pass < 3; ++pass)
        FrameStream(data, size, pass);
    RoundTrip(data, size);
    return 0;
}
