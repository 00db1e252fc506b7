// A received BINR frame as the decoder sees it, and a bounds-checked view of its data bytes.
// Every read names its data offset (D[k] is the frame's byte k + 2); a read that would pass the
// end of the view gives 0 (or an empty text) and marks the view as overrun, so a parser never
// touches a byte outside the frame, whatever the frame holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Float80.h"
#include "core/MainState.h"

namespace zc {

// One complete frame: bytes[0] = 0x10, bytes[1] = the response id, the data from bytes[2], the
// CRC block when the frame carries one, then 0x10 0x03. length is L, from the first 0x10 to the
// closing 0x03.
struct ReceivedFrame {
    const uint8_t* bytes = nullptr;
    int32_t length = 0;
    bool crcMode = false; // the link's CRC mode when the frame arrived

    // The frame in rx.PacketBuffer, its length held within the buffer.
    static ReceivedFrame Of(const ReceiveState& rx);

    bool HasId() const { return bytes != nullptr && length >= 2; }
    uint8_t Id() const { return HasId() ? bytes[1] : 0; }
    // Bytes between the id and the closing 0x10 0x03 (data and CRC block), 0 when there are none.
    size_t Body() const { return length >= 4 ? static_cast<size_t>(length - 4) : 0; }
    // The data length the link's CRC mode gives: L - 4, or L - 8 in CRC mode; negative when the
    // frame is too short for it.
    int32_t DataLengthByMode() const { return length - 4 - (crcMode ? 4 : 0); }
};

class FrameView {
public:
    FrameView() = default;
    FrameView(const uint8_t* data, size_t size) : p_(data), n_(data ? size : 0) {}
    // The first `size` data bytes of the frame (at most what the frame holds after its id).
    static FrameView Data(const ReceivedFrame& f, size_t size);

    size_t size() const { return n_; }
    // True once a read asked for a byte beyond the view.
    bool overrun() const { return overrun_; }
    bool Has(size_t offset, size_t count) const { return offset <= n_ && count <= n_ - offset; }

    uint8_t U8(size_t k) const;
    int8_t I8(size_t k) const;
    uint16_t U16(size_t k) const;
    int16_t I16(size_t k) const;
    uint32_t U32(size_t k) const;
    int32_t I32(size_t k) const;
    float F32(size_t k) const;
    double F64(size_t k) const;
    Float80 F80(size_t k) const;
    // The 8-bit characters of a field of `width` bytes, up to its first zero byte (all `width`
    // bytes when none is zero).
    std::string Text(size_t k, size_t width) const;

private:
    bool Check(size_t k, size_t count) const;
    const uint8_t* p_ = nullptr;
    size_t n_ = 0;
    mutable bool overrun_ = false;
};

} // namespace zc
