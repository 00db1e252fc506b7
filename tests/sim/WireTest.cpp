// The simulator's own BINR encoder and decoder, and its Float80 writer.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "sim/Wire.h"

using namespace zc::sim;
using Bytes = std::vector<uint8_t>;

namespace {

// Turns bytes into text such as "10 1B 10 03 ", so that a failed comparison prints readable frames
// instead of raw containers.
std::string hex(const Bytes& b) {
    std::string s;
    // Two hex digits, a space and the terminating NUL fill these four chars exactly.
    char buf[4];
    for (uint8_t x : b) {
        std::snprintf(buf, sizeof buf, "%02X ", x);
        s += buf;
    }
    return s;
}

} // namespace

// 0x31C3 is the published check value of the CRC-16 with polynomial 0x1021, start value 0 and no
// bit reflection. The length 9 leaves out the string's terminating NUL.
TEST(SimCrc, StandardCheckValue) {
    const char* text = "123456789";
    EXPECT_EQ(crc16(reinterpret_cast<const uint8_t*>(text), 9), 0x31C3);
}

struct EncodeCase {
    const char* what;
    uint8_t id;
    Bytes data;
    // The first flag adds the CRC block, the second doubles a 0x10 inside the CRC itself. An empty
    // initializer gives a frame without CRC.
    EncodeOptions options;
    Bytes wire;
};

// On the wire a frame is 0x10, id, data with each 0x10 doubled, then 0x10 0x03. The optional CRC
// block sits before that end as 0x10 0xFF, low byte, high byte: a CRC of 0xA35A goes out as 5A A3.
TEST(SimEncode, ByteExactFrames) {
    const EncodeCase cases[] = {
        {"version query", 0x1B, {}, {}, {0x10, 0x1B, 0x10, 0x03}},
        {"version query, CRC", 0x1B, {}, {true}, {0x10, 0x1B, 0x10, 0xFF, 0x5A, 0xA3, 0x10, 0x03}},
        {"P(1) of 0x21", 0x21, {0x01}, {}, {0x10, 0x21, 0x01, 0x10, 0x03}},
        {"P(1) of 0x21, CRC",
         0x21,
         {0x01},
         {true},
         {0x10, 0x21, 0x01, 0x10, 0xFF, 0xF6, 0x25, 0x10, 0x03}},
        {"data 0x10 doubled", 0x13, {0x10}, {}, {0x10, 0x13, 0x10, 0x10, 0x10, 0x03}},
        {"doubled 0x10 counts twice in the CRC",
         0x13,
         {0x10},
         {true},
         {0x10, 0x13, 0x10, 0x10, 0x10, 0xFF, 0x71, 0x0B, 0x10, 0x03}},
        {"CRC low byte 0x10 sent as it is",
         0x41,
         {0x49},
         {true, false},
         {0x10, 0x41, 0x49, 0x10, 0xFF, 0x10, 0xE7, 0x10, 0x03}},
        {"CRC low byte 0x10 doubled on request",
         0x41,
         {0x49},
         {true, true},
         {0x10, 0x41, 0x49, 0x10, 0xFF, 0x10, 0x10, 0xE7, 0x10, 0x03}},
        {"CRC high byte 0x10 doubled on request",
         0x41,
         {0x75},
         {true, true},
         {0x10, 0x41, 0x75, 0x10, 0xFF, 0xCF, 0x10, 0x10, 0x10, 0x03}},
        {"the id is never doubled", 0x10, {}, {}, {0x10, 0x10, 0x10, 0x03}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(encodeFrame(c.id, c.data, c.options)), hex(c.wire)) << c.what;
}

struct DecodeCase {
    const char* what;
    Bytes wire;
    // Frames expected in order of arrival. Without a CRC block both hasCrc and crcOk are false, so
    // crcOk alone can't tell a missing CRC from a wrong one.
    std::vector<DecodedFrame> frames;
};

bool sameFrames(const std::vector<DecodedFrame>& a, const std::vector<DecodedFrame>& b) {
    // Must come first: the loop indexes b by the size of a.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].data != b[i].data || a[i].hasCrc != b[i].hasCrc ||
            a[i].crcOk != b[i].crcOk)
            return false;
    return true;
}

std::string describe(const std::vector<DecodedFrame>& frames) {
    std::string s;
    for (const auto& f : frames)
        s += "[" + hex({f.id}) + "| " + hex(f.data) +
             (f.hasCrc ? (f.crcOk ? "crc ok" : "crc bad") : "") + "] ";
    return s;
}

// Every case is fed whole, then split in two at every byte, then one byte at a time: the
// frames must come out the same.
TEST(SimDecode, FramesWholeAndSplitAnywhere) {
    // The decoder has to accept a CRC byte 0x10 both single and doubled. After FF CF 10 10 the
    // second 0x10 may be a double or the start of the end mark; only the next byte decides: 03
    // ends the frame, while 10 03 shows it was a double.
    const DecodeCase cases[] = {
        {"empty answer", {0x10, 0x54, 0x10, 0x03}, {{0x54, {}, false, false}}},
        {"doubled data 0x10", {0x10, 0x13, 0x10, 0x10, 0x10, 0x03}, {{0x13, {0x10}, false, false}}},
        {"CRC block matches",
         {0x10, 0x1B, 0x10, 0xFF, 0x5A, 0xA3, 0x10, 0x03},
         {{0x1B, {}, true, true}}},
        {"CRC block does not match",
         {0x10, 0x1B, 0x10, 0xFF, 0x5B, 0xA3, 0x10, 0x03},
         {{0x1B, {}, true, false}}},
        {"CRC over doubled data",
         {0x10, 0x13, 0x10, 0x10, 0x10, 0xFF, 0x71, 0x0B, 0x10, 0x03},
         {{0x13, {0x10}, true, true}}},
        {"CRC low byte 0x10 undoubled",
         {0x10, 0x41, 0x49, 0x10, 0xFF, 0x10, 0xE7, 0x10, 0x03},
         {{0x41, {0x49}, true, true}}},
        {"CRC low byte 0x10 doubled",
         {0x10, 0x41, 0x49, 0x10, 0xFF, 0x10, 0x10, 0xE7, 0x10, 0x03},
         {{0x41, {0x49}, true, true}}},
        {"CRC high byte 0x10 undoubled",
         {0x10, 0x41, 0x75, 0x10, 0xFF, 0xCF, 0x10, 0x10, 0x03},
         {{0x41, {0x75}, true, true}}},
        {"CRC high byte 0x10 doubled",
         {0x10, 0x41, 0x75, 0x10, 0xFF, 0xCF, 0x10, 0x10, 0x10, 0x03},
         {{0x41, {0x75}, true, true}}},
        {"tail of a missed frame is ignored",
         {0x22, 0x10, 0x10, 0x33, 0x10, 0x03, 0x10, 0x26, 0x10, 0x03},
         {{0x26, {}, false, false}}},
        {"a new frame start drops the frame in progress",
         {0x10, 0x41, 0x01, 0x02, 0x10, 0x50, 0x07, 0x10, 0x03},
         {{0x50, {0x07}, false, false}}},
        {"back to back",
         {0x10, 0x21, 0x01, 0x10, 0x03, 0x10, 0x27, 0x00, 0x10, 0x03},
         {{0x21, {0x01}, false, false}, {0x27, {0x00}, false, false}}},
        {"a broken CRC block is dropped and the next frame read",
         {0x10, 0x21, 0x01, 0x10, 0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x10, 0x26, 0x10, 0x03},
         {{0x26, {}, false, false}}},
    };
    for (const auto& c : cases) {
        {
            FrameDecoder d;
            std::vector<DecodedFrame> out;
            d.feed(c.wire.data(), c.wire.size(), out);
            EXPECT_TRUE(sameFrames(out, c.frames)) << c.what << ": " << describe(out);
        }
        // Both pieces are non-empty. Some cuts fall between a 0x10 and the byte that gives it
        // meaning, so the decoder has to keep its state from one feed to the next. Both calls
        // append to the same out.
        for (size_t cut = 1; cut < c.wire.size(); ++cut) {
            FrameDecoder d;
            std::vector<DecodedFrame> out;
            d.feed(c.wire.data(), cut, out);
            d.feed(c.wire.data() + cut, c.wire.size() - cut, out);
            EXPECT_TRUE(sameFrames(out, c.frames)) << c.what << ", cut at " << cut;
        }
        FrameDecoder d;
        std::vector<DecodedFrame> out;
        for (uint8_t b : c.wire)
            d.feed(&b, 1, out);
        EXPECT_TRUE(sameFrames(out, c.frames)) << c.what << ", byte by byte";
    }
}

TEST(SimDecode, OverlongFrameIsDroppedAndTheNextOneRead) {
    // The limit is 8 data bytes, small enough to be exceeded by a short frame.
    FrameDecoder d(8);
    Bytes wire = {0x10, 0x42};
    // Nine bytes, 0 to 8, are one over the limit. None is 0x10, so no doubling blurs the count.
    for (int i = 0; i < 9; ++i)
        wire.push_back(static_cast<uint8_t>(i));
    wire.insert(wire.end(), {0x10, 0x03, 0x10, 0x54, 0x10, 0x03});
    std::vector<DecodedFrame> out;
    d.feed(wire.data(), wire.size(), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].id, 0x54);
    EXPECT_EQ(d.droppedFrames(), 1u);

    // Exactly the limit is still a frame, also when the last byte is a doubled 0x10.
    Bytes full = {0x10, 0x42, 1, 2, 3, 4, 5, 6, 7, 0x10, 0x10, 0x10, 0x03};
    // feed appends, so the earlier frame has to go first. The decoder is kept on purpose: it must
    // still work after a drop.
    out.clear();
    d.feed(full.data(), full.size(), out);
    ASSERT_EQ(out.size(), 1u);
    // Seven plain bytes and one doubled 0x10 take nine bytes on the wire but count as eight, since
    // the limit applies to the undoubled data.
    EXPECT_EQ(out[0].data.size(), 8u);
}

TEST(SimDecode, RoundTripOfRandomFrames) {
    // The fixed seed gives the same frames on every run, so a failure can be repeated.
    std::mt19937 rng(12345);
    for (int round = 0; round < 2000; ++round) {
        // 0 to 39 bytes, so empty data is covered too.
        Bytes data(rng() % 40);
        for (auto& b : data) // plenty of 0x10, 0x03 and 0xFF
            b = (rng() % 3 == 0) ? std::array<uint8_t, 3>{0x10, 0x03, 0xFF}[rng() % 3]
                                 : static_cast<uint8_t>(rng());
        uint8_t id = static_cast<uint8_t>(rng());
        // Straight after a 0x10 these values also mean a doubled byte, the end of a frame and the
        // CRC mark, so such an id would make the frame ambiguous.
        if (id == 0x10 || id == 0x03 || id == 0xFF)
            id = 0x42;
        // The decoder isn't told which options were used and has to recover the frame from the
        // bytes alone.
        const EncodeOptions opt{rng() % 2 == 0, rng() % 2 == 0};
        const Bytes wire = encodeFrame(id, data, opt);
        FrameDecoder d;
        std::vector<DecodedFrame> out;
        d.feed(wire.data(), wire.size(), out);
        // Stops the test here on a wrong count, because the lines below read out[0].
        ASSERT_EQ(out.size(), 1u) << hex(wire);
        EXPECT_EQ(out[0].id, id);
        EXPECT_EQ(out[0].data, data) << hex(wire);
        EXPECT_EQ(out[0].hasCrc, opt.crc);
        EXPECT_EQ(out[0].crcOk, opt.crc) << hex(wire);
    }
}

// The ten bytes are little-endian: a 64-bit mantissa with an explicit leading 1, then sign and
// 15-bit exponent. 1.0 is seven 00 bytes, then 80 FF 3F. Subnormal doubles become normal numbers
// in this wider exponent range, so the writer has to normalize them.
TEST(SimFloat80, MatchesTheX87Format) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.5,
                             295200000.0,
                             604799000.0,
                             1e-300,
                             4.9406564584124654e-324, // smallest subnormal double
                             2.2250738585072009e-308, // largest subnormal double
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double v : values) {
        Bytes out;
        putFloat80(out, v);
        ASSERT_EQ(out.size(), 10u);
#if defined(__x86_64__) || defined(__i386__)
        // The comparison with the native bytes holds only where long double is the x87 type. A
        // compiler that makes it a plain double fails here at build time.
        static_assert(LDBL_MANT_DIG == 64);
        long double x = v;
        // long double takes 12 or 16 bytes in memory, but only the first 10 carry the value; the
        // rest is padding and is left out of the comparison.
        uint8_t native[16] = {};
        std::memcpy(native, &x, sizeof x);
        EXPECT_EQ(hex(out), hex(Bytes(native, native + 10))) << v;
#endif
        const double back = getFloat80(out.data());
        // Needed beside the equality check, since -0.0 == 0.0 would hide a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << v;
        // Exact equality is right: the 53-bit mantissa of a double fits into 64 bits without
        // rounding.
        EXPECT_EQ(back, v) << v;
    }
    // NaN is tested apart from the table because it never compares equal, even to itself.
    Bytes nan;
    putFloat80(nan, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(getFloat80(nan.data())));
}
