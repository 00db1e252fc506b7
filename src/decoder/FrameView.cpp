/*
 * Builds views of a received frame and reads typed values from them. The frame only points into
 * the receive buffer and copies nothing, so a view is usable only while that buffer still holds
 * the frame. Every typed read passes through Check before it touches memory.
 */
#include "decoder/FrameView.h"

#include <algorithm>

#include "core/Wire.h"

namespace zc {

ReceivedFrame ReceivedFrame::Of(const ReceiveState& rx) {
    ReceivedFrame f;
    f.bytes = rx.PacketBuffer.data();
    // A negative length becomes 0, which Data answers with an empty view.
    f.length = std::clamp<int32_t>(rx.PacketLength, 0, kPacketBufferSize);
    f.crcMode = rx.CrcMode != 0;
    return f;
}

FrameView FrameView::Data(const ReceivedFrame& f, size_t size) {
    if (!f.bytes || f.length < 2)
        return {};
    // This count still includes any CRC block and the closing 0x10 0x03, so the caller's size must
    // exclude them.
    const size_t after = static_cast<size_t>(f.length) - 2; // everything after the id
    return FrameView(f.bytes + 2, std::min(size, after));
}

bool FrameView::Check(size_t k, size_t count) const {
    if (Has(k, count))
        return true;
    // Nothing resets the mark, so one test after a series of reads covers them all.
    overrun_ = true;
    return false;
}

uint8_t FrameView::U8(size_t k) const {
    return Check(k, 1) ? wire::ReadU8(p_ + k) : 0;
}
int8_t FrameView::I8(size_t k) const {
    return Check(k, 1) ? wire::ReadI8(p_ + k) : 0;
}
uint16_t FrameView::U16(size_t k) const {
    return Check(k, 2) ? wire::ReadU16(p_ + k) : 0;
}
int16_t FrameView::I16(size_t k) const {
    return Check(k, 2) ? wire::ReadI16(p_ + k) : 0;
}
uint32_t FrameView::U32(size_t k) const {
    return Check(k, 4) ? wire::ReadU32(p_ + k) : 0;
}
int32_t FrameView::I32(size_t k) const {
    return Check(k, 4) ? wire::ReadI32(p_ + k) : 0;
}
float FrameView::F32(size_t k) const {
    return Check(k, 4) ? wire::ReadF32(p_ + k) : 0.0f;
}
double FrameView::F64(size_t k) const {
    return Check(k, 8) ? wire::ReadF64(p_ + k) : 0.0;
}
Float80 FrameView::F80(size_t k) const {
    return Check(k, 10) ? wire::ReadF80(p_ + k) : Float80{};
}

std::string FrameView::Text(size_t k, size_t width) const {
    // The whole field must lie in the view, even when a zero byte would end the text earlier.
    if (!Check(k, width))
        return {};
    const uint8_t* b = p_ + k;
    const uint8_t* e = std::find(b, b + width, uint8_t{0});
    return std::string(reinterpret_cast<const char*>(b), static_cast<size_t>(e - b));
}

} // namespace zc
