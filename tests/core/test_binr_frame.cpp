/*
 * Checks both directions of the BINR framing byte by byte: the CRC table, the encoder that turns a
 * frame into wire bytes, and the framer that finds frames in received chunks. A frame is 10, id,
 * data, 10 03; a data 0x10 is doubled on the wire and stored once, and CRC mode puts 10 FF, low
 * byte, high byte before the end. Link plays the receiver: it fills the chunk buffer, runs
 * BinrFramer and records the frames and errors the framer reports back. The framing state lives in
 * ReceiveState between calls, so the tests can cut, reset or switch mode at any byte.
 */
#include "core/BinrFrame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zc {
namespace {

using Bytes = std::vector<uint8_t>;

// Reads up to two hex digits at a time, skipping blanks before them, and moves on by the count
// that %n stored. %n is not part of sscanf's result, so 1 means one byte was read; the end of the
// text or a non-hex character stops the loop.
Bytes Hex(const char* text) {
    Bytes out;
    unsigned value = 0;
    int consumed = 0;
    while (std::sscanf(text, " %2x%n", &value, &consumed) == 1) {
        out.push_back(static_cast<uint8_t>(value));
        text += consumed;
    }
    return out;
}

std::string ToHex(const Bytes& bytes) {
    std::string out;
    // Room for a blank, two digits and the closing zero; the first byte gets no blank, so the text
    // can be compared with the tables as it stands.
    char cell[4];
    for (uint8_t b : bytes) {
        std::snprintf(cell, sizeof cell, "%s%02X", out.empty() ? "" : " ", b);
        out += cell;
    }
    return out;
}

std::vector<std::string> ToHex(const std::vector<Bytes>& frames) {
    std::vector<std::string> out;
    for (const Bytes& f : frames)
        out.push_back(ToHex(f));
    return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Encode(const Bytes& frame, bool crc) {
    Bytes out;
    EncodeBinrFrame(frame.data(), frame.size(), crc, out);
    return out;
}

// The receive side of a link: the state, and a sink that copies every frame handed over.
class Link : public BinrFrameSink {
public:
    // rx is declared with an initializer, so it already exists when the constructor body runs.
    explicit Link(bool crc = false) { rx->CrcMode = crc ? 1 : 0; }

    void DecodeBinrResponse() override {
        // PacketBuffer is larger than the frame and is used again for the next one, so just
        // PacketLength bytes are copied out. The copy comes before onFrame because a callback may
        // reset the state.
        frames.emplace_back(rx->PacketBuffer.begin(), rx->PacketBuffer.begin() + rx->PacketLength);
        if (onFrame)
            onFrame(frames.back());
    }
    void CountReceptionError() override { ++errors; }

    // One chunk, or chunks of the largest size when there is more.
    void Feed(const Bytes& bytes) {
        // Empty input still makes one call with a length of 0; the break below ends the loop then,
        // as `at` would stay 0 forever.
        for (size_t at = 0; at < bytes.size() || (at == 0 && bytes.empty());) {
            const size_t n = std::min<size_t>(kReceiveChunkSize, bytes.size() - at);
            std::memcpy(rx->ReceiveChunk.data(), bytes.data() + at, n);
            BinrFramer(*rx, *this, static_cast<int>(n));
            at += n;
            if (n == 0)
                break;
        }
    }
    // Each piece goes through Feed, so one larger than a receive chunk is cut further.
    void FeedInPieces(const Bytes& bytes, size_t piece) {
        for (size_t at = 0; at < bytes.size(); at += piece)
            Feed(Bytes(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + piece)));
    }

    std::unique_ptr<ReceiveState> rx = std::make_unique<ReceiveState>();
    std::vector<Bytes> frames;
    int errors = 0;
    // Runs inside BinrFramer, between two frames of a chunk, so it can test what happens when the
    // state changes in the middle of a pass.
    std::function<void(const Bytes&)> onFrame;
};

// --- CRC ---------------------------------------------------------------------------------

TEST(Crc16, TableHoldsTheCrcOfEverySingleByte) {
    // Works each entry out bit by bit: the byte goes into the top of the register, and each 1
    // shifted out applies the polynomial 0x1021. For entry 1, 0x0100 becomes 0x8000 after seven
    // shifts, and the eighth leaves 0x1021.
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
        EXPECT_EQ(kCrc16Table[i], crc) << "entry " << i;
    }
    EXPECT_EQ(kCrc16Table[1], 0x1021);
    EXPECT_EQ(kCrc16Table[255], 0x1EF0);

    // Starting from 0, the text "123456789" gives 0x31C3, the usual check value of this CRC; it
    // covers the update step as well as the table.
    uint16_t check = 0;
    for (char c : std::string("123456789"))
        Crc16Update(check, static_cast<uint8_t>(c));
    EXPECT_EQ(check, 0x31C3);
}

// --- Send side -------------------------------------------------------------------------------

struct EncodeCase {
    const char* what;
    // The frame as the caller holds it, with data bytes not yet doubled and the closing 10 03
    // included.
    const char* frame;
    bool crc;
    const char* wire;
};

// The CRC covers the id and the data as sent, doubled bytes included, but neither the leading 0x10
// nor the frame end. For 1B it is 0xA35A, sent low byte first as 5A A3. The id and the CRC bytes
// are not doubled, the last two bytes are copied without a look at their values, and fewer than 4
// bytes give empty output.
const EncodeCase kEncodeCases[] = {
    {"1B without CRC", "10 1B 10 03", false, "10 1B 10 03"},
    {"1B with CRC", "10 1B 10 03", true, "10 1B 10 FF 5A A3 10 03"},
    {"start request 21", "10 21 01 10 03", true, "10 21 01 10 FF F6 25 10 03"},
    {"data 0x10 doubled", "10 13 10 10 03", false, "10 13 10 10 10 03"},
    {"CRC over the doubled 0x10", "10 13 10 10 03", true, "10 13 10 10 10 FF 71 0B 10 03"},
    {"id 0x10 not doubled", "10 10 01 10 03", false, "10 10 01 10 03"},
    {"CRC byte 0x10 not doubled", "10 54 0B 10 03", true, "10 54 0B 10 FF 10 73 10 03"},
    {"CRC 10 10 not doubled", "10 54 4D 4A 10 03", true, "10 54 4D 4A 10 FF 10 10 10 03"},
    {"last two bytes as they are", "10 11 01 AA BB", false, "10 11 01 AA BB"},
    {"shorter than 4 bytes", "10 1B 10", true, ""},
};

TEST(EncodeBinrFrame, WritesTheWireBytes) {
    for (const EncodeCase& c : kEncodeCases) {
        Bytes out = Hex("EE EE"); // replaced, not appended to
        const Bytes frame = Hex(c.frame);
        EncodeBinrFrame(frame.data(), frame.size(), c.crc, out);
        EXPECT_EQ(ToHex(out), c.wire) << c.what;
    }
}

TEST(EncodeBinrFrame, LongUserPacketIsWrittenWholeAndFramesBack) {
    Bytes frame = {0x10, 0x77};
    // Every fourth byte is 0x10, which makes 1024 of them. The plain counter adds none, since a
    // value of 0x10 falls on an index divisible by 4.
    for (int i = 0; i < 4096; ++i)
        frame.push_back(i % 4 == 0 ? 0x10 : static_cast<uint8_t>(i));
    frame.insert(frame.end(), {0x10, 0x03});
    for (bool crc : {false, true}) {
        const Bytes wire = Encode(frame, crc);
        // Each of the 1024 data 0x10s grows by one byte, and the CRC block 10 FF lo hi adds 4.
        EXPECT_EQ(wire.size(), frame.size() + 1024 + (crc ? 4 : 0));
        Link link(crc);
        link.FeedInPieces(wire, 1000);
        ASSERT_EQ(link.frames.size(), 1u);
        EXPECT_EQ(link.errors, 0);
        // The framer keeps the CRC block in the stored frame, so its four bytes are taken from the
        // wire, just before the closing 10 03.
        Bytes expected(frame.begin(), frame.end() - 2);
        if (crc)
            expected.insert(expected.end(), wire.end() - 6, wire.end() - 2);
        expected.insert(expected.end(), {0x10, 0x03});
        EXPECT_EQ(link.frames[0], expected);
    }
}

// --- Receive side ----------------------------------------------------------------------------

struct ReceiveCase {
    const char* what;
    bool crc;
    const char* in;
    // Frames as stored after framing: doubled bytes appear once, in the data as well as in the
    // CRC, and the CRC block stays in.
    std::vector<std::string> frames;
    int errors;
};

// Frames of id 0x54 whose CRC holds a 0x10: data 0B -> CRC 7310, 01 0A -> 1075, 4D 4A -> 1010,
// 39 74 -> 0310, 42 BB -> FF10, BC C1 -> 1003.
// clang-format off
const ReceiveCase kReceiveCases[] = {
    {"plain frame", false, "10 54 10 03", {"10 54 10 03"}, 0},
    {"doubled data 0x10 stored once", false, "10 13 10 10 10 03", {"10 13 10 10 03"}, 0},
    {"frame with its CRC", true, "10 1B 10 FF 5A A3 10 03", {"10 1B 10 FF 5A A3 10 03"}, 0},
    {"CRC mismatch", true, "10 1B 10 FF 5B A3 10 03", {}, 1},
    {"CRC bytes swapped", true, "10 1B 10 FF A3 5A 10 03", {}, 1},
    {"CRC over a doubled data 0x10", true,
     "10 13 10 10 10 FF 71 0B 10 03", {"10 13 10 10 FF 71 0B 10 03"}, 0},
    {"CRC block missing", true, "10 54 10 03", {}, 1},
    {"CRC block kept outside CRC mode", false,
     "10 1B 10 FF 5A A3 10 03", {"10 1B 10 FF 5A A3 10 03"}, 0},
    {"tail of a missed frame", false, "01 10 10 02 10 03 10 54 10 03", {"10 54 10 03"}, 0},
    {"tail of a missed CRC frame", true,
     "05 10 10 10 FF 12 34 10 03 10 1B 10 FF 5A A3 10 03", {"10 1B 10 FF 5A A3 10 03"}, 0},
    {"frame start inside a frame", false, "10 41 01 02 10 50 03 10 03", {"10 50 03 10 03"}, 0},
    {"bytes between frames", false,
     "10 54 10 03 FF 03 00 10 03 10 FF 10 55 10 03", {"10 54 10 03", "10 55 10 03"}, 0},

    {"CRC lo 0x10", true,
     "10 54 0B 10 FF 10 73 10 03", {"10 54 0B 10 FF 10 73 10 03"}, 0},
    {"CRC lo 0x10 doubled", true,
     "10 54 0B 10 FF 10 10 73 10 03", {"10 54 0B 10 FF 10 73 10 03"}, 0},
    {"CRC hi 0x10", true,
     "10 54 01 0A 10 FF 75 10 10 03", {"10 54 01 0A 10 FF 75 10 10 03"}, 0},
    {"CRC hi 0x10 doubled", true,
     "10 54 01 0A 10 FF 75 10 10 10 03", {"10 54 01 0A 10 FF 75 10 10 03"}, 0},
    {"CRC 10 10", true,
     "10 54 4D 4A 10 FF 10 10 10 03", {"10 54 4D 4A 10 FF 10 10 10 03"}, 0},
    {"CRC 10 10 doubled", true,
     "10 54 4D 4A 10 FF 10 10 10 10 10 03", {"10 54 4D 4A 10 FF 10 10 10 03"}, 0},
    {"CRC 10 03", true,
     "10 54 39 74 10 FF 10 03 10 03", {"10 54 39 74 10 FF 10 03 10 03"}, 0},
    {"CRC 10 03 doubled", true,
     "10 54 39 74 10 FF 10 10 03 10 03", {"10 54 39 74 10 FF 10 03 10 03"}, 0},
    {"CRC 10 FF", true,
     "10 54 42 BB 10 FF 10 FF 10 03", {"10 54 42 BB 10 FF 10 FF 10 03"}, 0},
    {"CRC 10 FF doubled", true,
     "10 54 42 BB 10 FF 10 10 FF 10 03", {"10 54 42 BB 10 FF 10 FF 10 03"}, 0},
    {"CRC 03 10", true,
     "10 54 BC C1 10 FF 03 10 10 03", {"10 54 BC C1 10 FF 03 10 10 03"}, 0},
    {"CRC 03 10 doubled", true,
     "10 54 BC C1 10 FF 03 10 10 10 03", {"10 54 BC C1 10 FF 03 10 10 03"}, 0},

    // Where no reading of the CRC block holds, its bytes are framed like data.
    {"bad CRC holding 0x10", true, "10 54 0B 10 FF 10 74 10 03", {}, 1},
    {"CRC block cut by a frame start", true,
     "10 54 01 10 FF 5A 10 1B 10 FF 5A A3 10 03", {"10 1B 10 FF 5A A3 10 03"}, 0},
    {"frame end right after 10 FF", true,
     "10 1B 10 FF 10 03 10 1B 10 FF 5A A3 10 03", {"10 1B 10 FF 5A A3 10 03"}, 1},
};
// clang-format on

TEST(BinrFramer, FramesTheReceivedBytes) {
    // In CRC mode a wrong or missing CRC drops the frame and counts one error. A frame cut off by
    // the start of another is dropped without an error, as are stray bytes between frames. A 0x10
    // in the CRC may come single or doubled, and both must give the same stored frame.
    for (const ReceiveCase& c : kReceiveCases) {
        Link link(c.crc);
        link.Feed(Hex(c.in));
        EXPECT_EQ(ToHex(link.frames), c.frames) << c.what;
        EXPECT_EQ(link.errors, c.errors) << c.what;
    }
}

TEST(BinrFramer, SplitAtAnyByteFramesAsOneChunk) {
    for (bool crc : {false, true}) {
        Bytes stream;
        // All inputs of one mode are joined into one stream, so a cut can also fall between two
        // cases or while stray bytes are being skipped.
        for (const ReceiveCase& c : kReceiveCases)
            if (c.crc == crc)
                stream = Cat({stream, Hex(c.in)});
        Link whole(crc);
        whole.Feed(stream);
        // Makes sure there is something to compare; empty results on both sides would pass every
        // check below.
        ASSERT_GT(whole.frames.size(), 5u);

        // A new Link for each cut keeps one split from affecting the next. What the framer knows
        // at the end of the first chunk must carry over, even right after a 0x10 or inside a CRC
        // block.
        for (size_t cut = 1; cut < stream.size(); ++cut) {
            Link split(crc);
            split.Feed(Bytes(stream.begin(), stream.begin() + cut));
            split.Feed(Bytes(stream.begin() + cut, stream.end()));
            EXPECT_EQ(split.frames, whole.frames) << "crc " << crc << " cut at " << cut;
            EXPECT_EQ(split.errors, whole.errors) << "crc " << crc << " cut at " << cut;
        }
        Link bytewise(crc);
        bytewise.FeedInPieces(stream, 1);
        EXPECT_EQ(bytewise.frames, whole.frames);
        EXPECT_EQ(bytewise.errors, whole.errors);
    }
}

// Every CRC value, in frames our own sender makes, passes the framer whether the CRC block comes
// as sent (undoubled) or with each 0x10 CRC byte doubled.
TEST(BinrFramer, EveryCrcValuePassesUndoubledAndDoubled) {
    // The CRC of the two bytes v >> 8, v & 0xFF (from 0) takes every value once.
    std::vector<uint16_t> twoByteInverse(65536);
    for (uint32_t v = 0; v < 65536; ++v) {
        uint16_t crc = 0;
        Crc16Update(crc, static_cast<uint8_t>(v >> 8));
        Crc16Update(crc, static_cast<uint8_t>(v));
        // Indexed by the CRC, this gives the two bytes that lead to it from 0.
        twoByteInverse[crc] = static_cast<uint16_t>(v);
    }

    Bytes undoubled, doubled;
    std::vector<Bytes> expected;
    for (uint32_t target = 0; target < 65536; ++target) {
        // Data d, b1, b2: the two last bytes steer the CRC to the target (neither may be 0x10,
        // whose doubling would enter the CRC twice).
        Bytes frame;
        // Data byte d is there to give the search room: another d changes the running CRC, and
        // with it the two steering bytes, until neither is 0x10.
        for (unsigned d = 0; d < 256 && frame.empty(); ++d) {
            uint16_t crc = 0;
            Crc16Update(crc, 0x54);
            Crc16Update(crc, static_cast<uint8_t>(d));
            // The encoder takes the CRC over the doubled byte, so a 0x10 has to enter twice here
            // too.
            if (d == 0x10)
                Crc16Update(crc, 0x10);
            // Two bytes fed into a running CRC act like the CRC XORed with them fed in from 0, so
            // XORing the running value into the wanted pair cancels it. For target 0 the pair is 0
            // and the steering bytes are the running CRC itself.
            const uint16_t steer = crc ^ twoByteInverse[target];
            const uint8_t b1 = static_cast<uint8_t>(steer >> 8), b2 = static_cast<uint8_t>(steer);
            if (b1 != 0x10 && b2 != 0x10)
                frame = {0x10, 0x54, static_cast<uint8_t>(d), b1, b2, 0x10, 0x03};
        }
        ASSERT_FALSE(frame.empty()) << target;
        const Bytes wire = Encode(frame, true);
        const uint8_t lo = static_cast<uint8_t>(target), hi = static_cast<uint8_t>(target >> 8);
        // Proves that the steering worked: the wire must end in 10 FF, the target low byte first,
        // and 10 03, otherwise some CRC values would go untested.
        ASSERT_EQ(ToHex(Bytes(wire.end() - 6, wire.end())), ToHex({0x10, 0xFF, lo, hi, 0x10, 0x03}))
            << target;
        undoubled.insert(undoubled.end(), wire.begin(), wire.end());
        // Everything up to and including 10 FF is taken over as sent; just the two CRC bytes are
        // written anew, with a 0x10 repeated.
        doubled.insert(doubled.end(), wire.begin(), wire.end() - 4);
        for (uint8_t b : {lo, hi}) {
            doubled.push_back(b);
            if (b == 0x10)
                doubled.push_back(b);
        }
        doubled.insert(doubled.end(), {0x10, 0x03});
        // Built from the frame, not from the wire, because a data 0x10 in d is doubled there but
        // stored once.
        expected.push_back(
            Cat({{0x10, 0x54, frame[2], frame[3], frame[4]}, {0x10, 0xFF, lo, hi, 0x10, 0x03}}));
    }
    for (const Bytes* stream : {&undoubled, &doubled}) {
        Link link(true);
        link.FeedInPieces(*stream, 997); // frames cross chunk ends at every position
        EXPECT_EQ(link.errors, 0);
        // Stops here on a wrong count, since the loop below indexes both lists together.
        ASSERT_EQ(link.frames.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(link.frames[i], expected[i]) << "CRC " << i;
    }
}

// --- Overlong frames -------------------------------------------------------------------------

Bytes FrameOfLength(uint8_t id, size_t storedLength, uint8_t fill = 0x55) {
    // storedLength counts the four framing bytes, so a length of 10 gives six fill bytes. It must
    // be at least 4 or the unsigned subtraction wraps, and a fill of 0x10 would be read as
    // doubling.
    Bytes f = {0x10, id};
    f.insert(f.end(), storedLength - 4, fill);
    f.insert(f.end(), {0x10, 0x03});
    return f;
}

TEST(BinrFramer, FrameOutgrowingTheBufferIsDroppedAndCountedOnce) {
    // A short frame after the long one shows that the framer finds its way back.
    const Bytes next = Hex("10 55 10 03");
    Bytes full = {0x10, 0x54}; // the buffer's size in stored bytes, no end yet
    full.insert(full.end(), kPacketBufferSize - 2, 0x55);
    // Twice the buffer size on the wire but one stored byte per pair: with the two leading bytes
    // this is 2 over the limit, so it is stored bytes that count.
    Bytes doubledDles = {0x10, 0x54};
    for (int i = 0; i < kPacketBufferSize; ++i)
        doubledDles.insert(doubledDles.end(), {0x10, 0x10});
    struct Case {
        const char* what;
        Bytes in;
        std::vector<Bytes> frames;
        int errors;
    };
    // However far a frame runs over, it costs one error and the next frame is still taken. In the
    // last case the start of the next frame comes when the buffer is full: the unfinished frame
    // counts as an error there, unlike one cut off earlier.
    const Case cases[] = {
        {"filling the buffer exactly",
         Cat({FrameOfLength(0x54, kPacketBufferSize), next}),
         {FrameOfLength(0x54, kPacketBufferSize), next},
         0},
        {"one byte too long", Cat({FrameOfLength(0x54, kPacketBufferSize + 1), next}), {next}, 1},
        {"far too long", Cat({FrameOfLength(0x54, 3 * kPacketBufferSize), next}), {next}, 1},
        {"too long in doubled 0x10s", Cat({doubledDles, Hex("10 03"), next}), {next}, 1},
        {"frame start where the buffer is full", Cat({full, next}), {next}, 1},
    };
    for (const Case& c : cases) {
        Link link;
        link.FeedInPieces(c.in, 5000);
        EXPECT_EQ(link.frames, c.frames) << c.what;
        EXPECT_EQ(link.errors, c.errors) << c.what;
    }
}

TEST(BinrFramer, CrcFrameFillingTheBufferIsTheLongestTaken) {
    for (int extra : {0, 1}) {
        // The CRC block takes 4 stored bytes, so a frame of the buffer size less 4 fills the
        // buffer exactly, and one more byte is too many.
        Bytes frame = FrameOfLength(0x54, kPacketBufferSize - 4 + extra, 0x5A);
        Link link(true);
        link.FeedInPieces(Cat({Encode(frame, true), Encode(Hex("10 1B 10 03"), true)}), 7000);
        EXPECT_EQ(link.errors, extra);
        // With extra 0 both frames arrive; with extra 1 the long one is dropped, and just the
        // short one that follows is left.
        ASSERT_EQ(link.frames.size(), 2u - extra);
        if (extra == 0) {
            EXPECT_EQ(link.frames[0].size(), size_t(kPacketBufferSize));
        }
        EXPECT_EQ(ToHex(link.frames.back()), "10 1B 10 FF 5A A3 10 03");
    }
}

// A frame that fills the buffer exactly with a 0x10 in its CRC: the CRC block is read as such,
// whether the 0x10 comes single (as our sender writes it) or doubled.
TEST(BinrFramer, CrcHolding0x10InAFrameFillingTheBuffer) {
    // 0 puts the 0x10 in the low CRC byte, 1 in the high one.
    for (int crcByte : {0, 1}) {
        // The last two data bytes steer the CRC until the low or the high byte is 0x10.
        Bytes frame = FrameOfLength(0x54, kPacketBufferSize - 4, 0x5A);
        Bytes wire;
        for (int steer = 0; steer < 0x10000; ++steer) {
            frame[frame.size() - 4] = static_cast<uint8_t>(steer >> 8);
            frame[frame.size() - 3] = static_cast<uint8_t>(steer);
            // A 0x10 here would be doubled on the wire; skipping it leaves the CRC as the place
            // where doubling is tested.
            if (frame[frame.size() - 4] == 0x10 || frame[frame.size() - 3] == 0x10)
                continue;
            wire = Encode(frame, true);
            // The wire ends in lo, hi, 10, 03, so the low byte is 4 from the end and the high byte
            // 3.
            if (wire[wire.size() - 4 + crcByte] == 0x10)
                break;
        }
        const uint8_t lo = wire[wire.size() - 4], hi = wire[wire.size() - 3];
        // The search can also run out without a hit, which must fail here and not pass as an
        // ordinary frame.
        ASSERT_EQ(crcByte == 0 ? lo : hi, 0x10);
        Bytes doubled(wire.begin(), wire.end() - 4);
        for (uint8_t b : {lo, hi}) {
            doubled.push_back(b);
            if (b == 0x10)
                doubled.push_back(b);
        }
        doubled.insert(doubled.end(), {0x10, 0x03});

        Bytes expected(frame.begin(), frame.end() - 2);
        expected.insert(expected.end(), {0x10, 0xFF, lo, hi, 0x10, 0x03});
        ASSERT_EQ(expected.size(), size_t(kPacketBufferSize));
        // The doubled form is longer on the wire but has the same stored length, so its extra byte
        // must not count as outgrowing the full buffer.
        for (const Bytes* in : {&wire, &doubled}) {
            Link link(true);
            link.FeedInPieces(Cat({*in, Encode(Hex("10 1B 10 03"), true)}), 7000);
            EXPECT_EQ(link.errors, 0) << crcByte;
            ASSERT_EQ(link.frames.size(), 2u) << crcByte;
            EXPECT_EQ(link.frames[0], expected) << crcByte;
        }
    }
}

// --- Resets and mode changes -----------------------------------------------------------------

TEST(BinrFramer, SinkResetEndsThePass) {
    // The sink resets the state from inside the framer's pass, and the framer must not go on with
    // the rest of that chunk.
    for (bool crc : {false, true}) {
        // In CRC mode the first frame's CRC block holds a doubled 0x10, so it is taken at its
        // very last byte.
        const Bytes first = crc ? Hex("10 54 0B 10 FF 10 10 73 10 03") : Hex("10 54 10 10 10 03");
        Link link(crc);
        link.onFrame = [&](const Bytes&) { ResetFramingState(*link.rx); };
        // Frame 54 is taken, and 56 in the same chunk is lost with the reset.
        link.Feed(Cat({first, Encode(Hex("10 56 10 03"), crc)}));
        // The rest of the chunk is discarded, also a frame begun there.
        link.Feed(Cat({Encode(Hex("10 57 10 03"), crc), Hex("10 58 01")}));
        // 02 10 03 would complete frame 58 if its start had been kept; as it was discarded, these
        // bytes are skipped and 59 is the third frame.
        link.Feed(Cat({Hex("02 10 03"), Encode(Hex("10 59 10 03"), crc)}));
        ASSERT_EQ(link.frames.size(), 3u) << crc;
        EXPECT_EQ(link.frames[0][1], 0x54);
        EXPECT_EQ(link.frames[1][1], 0x57);
        EXPECT_EQ(link.frames[2][1], 0x59);
        EXPECT_EQ(link.errors, 0);
    }
}

TEST(BinrFramer, ResetDropsAFrameInProgress) {
    struct Case {
        const char* what;
        bool crc;
        const char* before;
        const char* after;
    };
    // The bytes after the reset begin with the rest of the old frame, which must be skipped. In
    // the second case a remembered 0x10 would turn the 55 into the id of a new frame.
    const Case cases[] = {
        {"in the data", false, "10 54 01", "02 10 03 10 1B 10 03"},
        {"after a 0x10", false, "10 54 01 10", "55 10 03 10 1B 10 03"},
        {"in the CRC block", true, "10 1B 10 FF 5A", "A3 10 03 10 1B 10 FF 5A A3 10 03"},
        {"on a CRC 0x10", true, "10 54 0B 10 FF 10", "73 10 03 10 1B 10 FF 5A A3 10 03"},
    };
    for (const Case& c : cases) {
        Link link(c.crc);
        link.Feed(Hex(c.before));
        ResetFramingState(*link.rx);
        link.Feed(Hex(c.after));
        ASSERT_EQ(link.frames.size(), 1u) << c.what;
        EXPECT_EQ(link.frames[0][1], 0x1B) << c.what;
        // A frame dropped by a reset is not a reception error.
        EXPECT_EQ(link.errors, 0) << c.what;
    }
}

TEST(BinrFramer, CrcModeChangesBetweenFrames) {
    // As the mode answer does: the frame with id C2 sets the mode to its data byte.
    struct Case {
        const char* what;
        bool crc;
        const char* in;
        std::vector<std::string> frames;
        int errors;
    };
    // The new mode holds from the next frame on, even within the same chunk. Once it is on, 10 54
    // 10 03 fails for lack of a CRC; once it is off, the wrong CRC 5B A3 passes and is stored as
    // it came.
    const Case cases[] = {
        {"switched on",
         false,
         "10 C2 01 10 03  10 1B 10 FF 5A A3 10 03  10 54 10 03",
         {"10 C2 01 10 03", "10 1B 10 FF 5A A3 10 03"},
         1},
        {"switched off",
         true,
         "10 C2 00 10 FF 36 70 10 03  10 1B 10 03  10 1B 10 FF 5B A3 10 03",
         {"10 C2 00 10 FF 36 70 10 03", "10 1B 10 03", "10 1B 10 FF 5B A3 10 03"},
         0},
    };
    for (const Case& c : cases) {
        Link link(c.crc);
        link.onFrame = [&](const Bytes& f) {
            // Sets the mode while the framer is still in its pass, so the framer has to look at
            // CrcMode again for the frames that follow.
            if (f[1] == 0xC2)
                link.rx->CrcMode = f[2];
        };
        link.Feed(Hex(c.in));
        EXPECT_EQ(ToHex(link.frames), c.frames) << c.what;
        EXPECT_EQ(link.errors, c.errors) << c.what;
    }

    // Cleared between two chunks, in the middle of a frame's CRC block: the block ends as data.
    Link link(true);
    link.Feed(Hex("10 1B 10 FF 5A"));
    link.rx->CrcMode = 0;
    link.Feed(Hex("A3 10 03"));
    EXPECT_EQ(ToHex(link.frames), std::vector<std::string>{"10 1B 10 FF 5A A3 10 03"});
}

} // namespace
} // namespace zc
