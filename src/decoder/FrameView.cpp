#include "decoder/FrameView.h"

#include <algorithm>

#include "core/Wire.h"

namespace zc {

ReceivedFrame ReceivedFrame::Of(const ReceiveState& rx) {
    ReceivedFrame f;
    f.bytes = rx.PacketBuffer.data();
    f.length = std::clamp<int32_t>(rx.PacketLength, 0, kPacketBufferSize);
    f.crcMode = rx.CrcMode != 0;
    return f;
}

FrameView FrameView::Data(const ReceivedFrame& f, size_t size) {
    if (!f.bytes || f.length < 2)
        return {};
    const size_t after = static_cast<size_t>(f.length) - 2; // everything after the id
    return FrameView(f.bytes + 2, std::min(size, after));
}

bool FrameView::Check(size_t k, size_t count) const {
    if (Has(k, count))
        return true;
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
    if (!Check(k, width))
        return {};
    const uint8_t* b = p_ + k;
    const uint8_t* e = std::find(b, b + width, uint8_t{0});
    return std::string(reinterpret_cast<const char*>(b), static_cast<size_t>(e - b));
}

namespace {

// Code page 1251, bytes 0x80 to 0xBF (0x98 is unassigned and kept as U+0098).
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

QString FromCp1251(const std::string& bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (char ch : bytes) {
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

} // namespace zc
