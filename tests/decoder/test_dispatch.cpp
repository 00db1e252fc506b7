// The routing table: accepted lengths, rejected frames, forwarded ids and the user-packet gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DecoderFixture.h"
#include "decoder/BinrDecoder.h"
#include "transfer/UserPacket.h"

using namespace zc;
using namespace zc::test;

namespace {

using Kind = LengthVerdict::Kind;

// One id with the sizes to try and data that leaves a visible change. Sizes count data bytes, not
// L: 0x50 has 6 here and 10 in kFixedLengths.
struct GroupCase {
    uint8_t id;
    std::vector<size_t> sizes; // every accepted data size
    // Must be at least as long as the largest size, because each answer is a prefix of it: 0x89
    // uses the first 28, 40 or 64 bytes of one state vector.
    Bytes data;                // an answer whose decoding shows (cut to each size)
};

std::vector<GroupCase> GroupCases() {
    const Bytes sv = StateVectorData({});
    return {
        {0x50, {6}, PortData(1, 115200, 4)},
        {0x54, {0}, {}},
        {0x60, {10}, DopsData(7, 5, 3.0f, 4.0f)},
        {0x70, {76}, VersionData(32, "ZRV-32", 104729, "4.30", 1, "BOOT", 2)},
        {0x88, {69}, sv},
        {0x89, {28, 40, 64}, sv},
        {0x84, {38}, SolutionData(0.5, 0.5, 10.0)},
        {0x85, {38}, SolutionData(850.7, -200.9, 250.1234)},
    };
}

// Every fixed-length answer with the frame lengths L it is decoded at, without the CRC block
// (n data bytes + 4); the same answers with the block (n + 8) are decoded too, whatever the
// link's CRC mode. Where the first data byte chooses the length, `kind` is that byte.
struct FixedLength {
    uint8_t id;
    int kind; // -1: one rule for the id
    std::vector<int> lengths;
};
// A newly routed id needs a row here or an entry in kOtherRouted, or the first loop of the test
// below fails. An id whose first byte chooses the length has one row for each kind.
const FixedLength kFixedLengths[] = {
    {0x40, -1, {6, 64, 46}},
    {0x41, -1, {16}},
    {0x43, 1, {5}},
    {0x43, 0, {10}},
    {0x43, 2, {10}},
    {0x46, -1, {14}},
    {0x47, -1, {172}},
    {0x49, -1, {134, 97}},
    {0x4A, -1, {37}},
    {0x4B, -1, {46}},
    {0x4C, -1, {5}},
    {0x50, -1, {10}},
    {0x51, -1, {15}},
    {0x53, -1, {21}},
    {0x54, -1, {4}},
    {0x56, -1, {9}},
    {0x60, -1, {14}},
    {0x70, -1, {80}},
    {0x72, -1, {38}},
    {0x74, -1, {55}},
    {0x84, -1, {42}},
    {0x85, -1, {42}},
    {0x88, -1, {73}},
    {0x89, -1, {32, 44, 68}},
    {0xA1, -1, {5, 6, 7, 94, 95}},
    {0xA3, -1, {5, 47}},
    {0xC2, -1, {6}},
    {0xC4, -1, {5}},
    {0xE3, -1, {20, 26}},
    {0xE6, -1, {5}},
    {0xEA, -1, {12}},
    {0xE7, 1, {9}},
    {0xE7, 2, {6}},
    {0xE7, 10, {6}},
    {0xE7, 11, {6}},
    {0xE7, 17, {6}},
    {0xE7, 18, {6}},
    {0xE7, 19, {6}},
    {0xE7, 3, {7}},
    {0xE7, 4, {7}},
    {0xE7, 7, {7}},
    {0xE7, 8, {7}},
    {0xE7, 14, {7}},
    {0xE7, 5, {11}},
    {0xE7, 100, {11}},
    {0xE7, 6, {13}},
    {0xE7, 16, {13}},
    {0xE7, 9, {8}},
    {0xE7, 15, {10}},
};

// The routed answers that are not of fixed length: counted records, and 0xE8 of any length.
const std::set<uint8_t> kOtherRouted = {0x42, 0x48, 0x52, 0x87, 0xC1, 0xE4, 0xE8};

// Makes a zero-filled frame with the opening 0x10, the id and the closing 0x10 0x03. The length
// must be at least 4, or these writes overlap. Where the length includes a CRC block, that block
// is zero too, so only lengths are under test.
Bytes FrameOfLength(uint8_t id, int kind, int length) {
    Bytes f(size_t(length), 0);
    f[0] = 0x10;
    f[1] = id;
    // At L 4 byte 2 is already the closing 0x10, and there is no data byte to hold the kind.
    if (kind >= 0 && length > 4)
        f[2] = uint8_t(kind);
    f[f.size() - 2] = 0x10;
    f[f.size() - 1] = 0x03;
    return f;
}

} // namespace

TEST(Dispatch, EveryFixedLengthAnswerIsDecodedAtItsTwoLengthsAndCountedOneByteOff) {
    for (const RouteInfo& r : RoutingTable()) {
        const bool fixed = std::any_of(std::begin(kFixedLengths), std::end(kFixedLengths),
                                       [&](const FixedLength& c) { return c.id == r.id; });
        // Passes when exactly one side is true: an id in both tables or in neither fails.
        EXPECT_NE(fixed, kOtherRouted.count(r.id) == 1) << std::hex << "id 0x" << int(r.id);
    }

    DecoderFixture f;
    BinrDecoder& d = f.forms->Decoder();
    std::vector<size_t> decoded; // the data sizes the handler got
    for (const RouteInfo& r : RoutingTable())
        d.OnAnswer(r.id, [&](const Answer& a) { decoded.push_back(a.data.size()); });

    for (const FixedLength& c : kFixedLengths) {
        // Holds both forms of each length in this row: for 0x89 that is 32, 36, 44, 48, 68 and 72.
        std::set<int> accepted;
        for (int l : c.lengths)
            accepted.insert({l, l + 4});
        for (const bool crcMode : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::hex << "id 0x" << int(c.id) << std::dec
                                            << " kind " << c.kind << " CRC mode " << crcMode);
            for (int l : c.lengths) {
                // The block is varied independently of the CRC mode. Either way the handler gets l
                // - 4 data bytes: 0x89 at L 36 still yields 28, with the block cut off.
                for (const int block : {0, 4}) {
                    decoded.clear();
                    // The fixture is shared by the whole loop and its errors add up, so each frame
                    // is compared with the count just before it.
                    const uint32_t errors = f.Errors();
                    f.Decode(FrameOfLength(c.id, c.kind, l + block), crcMode);
                    EXPECT_EQ(decoded, std::vector<size_t>{size_t(l - 4)}) << "L " << l + block;
                    EXPECT_EQ(f.Errors(), errors) << "L " << l + block;
                }
            }
            for (int l : accepted) {
                for (const int off : {l - 1, l + 1}) {
                    // A neighbour can be valid itself, as 6 is next to 5 for 0xA1, and below 4
                    // bytes there is no room for the envelope.
                    if (off < 4 || accepted.count(off))
                        continue;
                    decoded.clear();
                    const uint32_t errors = f.Errors();
                    f.Decode(FrameOfLength(c.id, c.kind, off), crcMode);
                    EXPECT_TRUE(decoded.empty()) << "L " << off << " decoded";
                    EXPECT_EQ(f.Errors(), errors + 1) << "L " << off << " not counted";
                }
            }
        }
    }
}


TEST(Dispatch, EachLengthOfTheLinkAndStateVectorAnswersDecodesAndOneByteOffDoesNot) {
    for (const GroupCase& c : GroupCases()) {
        for (size_t n : c.sizes) {
            const Bytes data(c.data.begin(), c.data.begin() + long(n));
            for (bool block : {false, true}) {
                for (bool crcMode : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << std::hex << "id 0x" << int(c.id) << std::dec << " data " << n
                                 << " block " << block << " crc mode " << crcMode);
                    // Each combination gets a new fixture, so the expected counts are exact and
                    // nothing written by an earlier case remains.
                    DecoderFixture f;
                    const auto before = f.Written();
                    const Bytes frame = StoredFrame(c.id, data, block);
                    f.Decode(ResizedByOne(frame, -1), crcMode);
                    EXPECT_EQ(f.Errors(), 1u);
                    f.Decode(ResizedByOne(frame, +1), crcMode);
                    EXPECT_EQ(f.Errors(), 2u);
                    EXPECT_EQ(f.main().LabeledEdit1->text(), "2");
                    EXPECT_TRUE(f.Written() == before) << "a rejected frame wrote something";
                    EXPECT_TRUE(f.messages->shown.empty());

                    f.Decode(frame, crcMode);
                    EXPECT_EQ(f.Errors(), 2u);
                    // Holds only if the data changes something that Written() covers, so a new
                    // case needs values that show; for 0x54 the empty answer is enough.
                    EXPECT_FALSE(f.Written() == before) << "the accepted frame wrote nothing";
                }
            }
        }
    }
}

// The lengths without a block follow from the record sizes: 0x42 is 4 + 5n, so 19 holds three
// records, while 21 leaves 17 bytes, not a multiple of 5. Likewise 0x48 is 40 + 36n, 0x52 is 4 +
// 7n, 0xC1 is 5 + 12n and 0xE4 is 22 + 16n.
TEST(Dispatch, LengthRulesOfTheOtherAnswers) {
    struct Case {
        const char* what;
        uint8_t id;
        int length;
        // Decides the length for 0x42 and 0x48: 0x42 at L 14 would hold two records in plain mode,
        // but CRC mode takes 8 bytes off and the remaining 6 are not whole records. 0x60 and 0x52
        // are accepted with or without the block in either mode.
        bool crcMode;
        // For 0xC1 and 0xE4 the data carry a record count that must agree with L. In 0xE4 it is
        // the last of the 18 header bytes.
        Bytes data; // the first data bytes, where they choose the length
        // Reject is counted as an error. Ignore is not, and covers an unlisted 0xE7 parameter such
        // as 12 as well as ids nobody takes.
        Kind expected;
    } cases[] = {
        {"0x60 plain", 0x60, 14, false, {}, Kind::Accept},
        {"0x60 with block, plain mode", 0x60, 18, false, {}, Kind::Accept},
        {"0x60 without block, CRC mode", 0x60, 14, true, {}, Kind::Accept},
        {"0x60 one more", 0x60, 15, false, {}, Kind::Reject},
        {"0x42 no records", 0x42, 4, false, {}, Kind::Accept},
        {"0x42 three records", 0x42, 19, false, {}, Kind::Accept},
        {"0x42 CRC mode", 0x42, 8 + 10, true, {}, Kind::Accept},
        {"0x42 CRC mode, no block", 0x42, 4 + 10, true, {}, Kind::Reject},
        {"0x42 broken record", 0x42, 21, false, {}, Kind::Reject},
        {"0x48 three records", 0x48, 40 + 108, false, {}, Kind::Accept},
        {"0x48 same in CRC mode", 0x48, 40 + 108, true, {}, Kind::Reject},
        {"0x48 header only", 0x48, 40, false, {}, Kind::Accept},
        {"0x48 short header", 0x48, 39, false, {}, Kind::Reject},
        {"0x87 two records CRC", 0x87, 48, true, {}, Kind::Accept},
        {"0x52 no satellites", 0x52, 4, true, {}, Kind::Accept},
        {"0x52 no satellites, block", 0x52, 8, false, {}, Kind::Accept},
        {"0x52 two satellites", 0x52, 18, false, {}, Kind::Accept},
        {"0x52 broken record", 0x52, 17, false, {}, Kind::Reject},
        {"0x43 progress", 0x43, 5, false, {1}, Kind::Accept},
        {"0x43 result kind 0", 0x43, 14, false, {0}, Kind::Accept},
        {"0x43 result kind 2", 0x43, 10, true, {2}, Kind::Accept},
        {"0x43 progress of result length", 0x43, 10, false, {1}, Kind::Reject},
        {"0x43 unknown kind", 0x43, 10, false, {3}, Kind::Reject},
        {"0x43 no data", 0x43, 4, false, {}, Kind::Reject},
        {"0xE7 parameter 1", 0xE7, 9, false, {1}, Kind::Accept},
        {"0xE7 parameter 100 CRC", 0xE7, 15, true, {100}, Kind::Accept},
        {"0xE7 parameter 15 wrong", 0xE7, 11, false, {15}, Kind::Reject},
        {"0xE7 parameter 12", 0xE7, 9, false, {12}, Kind::Ignore},
        {"0xC1 two intervals", 0xC1, 5 + 24, false, {2}, Kind::Accept},
        {"0xC1 count disagrees", 0xC1, 5 + 24, false, {3}, Kind::Reject},
        {"0xC1 none, CRC", 0xC1, 9, true, {0}, Kind::Accept},
        {"0xE4 one record",
         0xE4,
         22 + 16,
         false,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         Kind::Accept},
        {"0xE4 count disagrees",
         0xE4,
         22 + 16,
         false,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
         Kind::Reject},
        {"0xA1 table of 22", 0xA1, 94, false, {}, Kind::Accept},
        {"0xA1 between", 0xA1, 8, false, {}, Kind::Reject},
        {"0xE8 any", 0xE8, 4, true, {}, Kind::Accept},
        {"0xEB forwarded", 0xEB, 34, false, {}, Kind::Accept},
        {"0xEB other length", 0xEB, 31, false, {}, Kind::Ignore},
        {"0x93 forwarded, any length", 0x93, 7, false, {}, Kind::Accept},
        {"0x99 nobody's", 0x99, 10, false, {}, Kind::Ignore},
        {"0xF1 listed, no branch", 0xF1, 10, false, {}, Kind::Ignore},
    };
    for (const Case& c : cases) {
        Bytes frame(size_t(c.length), 0);
        frame[0] = 0x10;
        frame[1] = c.id;
        // The closing bytes stay zero, as the verdict does not depend on them. Data longer than
        // length - 2 would run past the frame, so the cases of length 4 pass none.
        std::copy(c.data.begin(), c.data.end(), frame.begin() + 2);
        const ReceivedFrame f{frame.data(), c.length, c.crcMode};
        EXPECT_EQ(BinrDecoder::CheckLength(f).kind, c.expected) << c.what;
    }
}

TEST(Dispatch, EveryRoutedIdCountsAWrongLengthAndNothingElseDoes) {
    DecoderFixture f;
    uint32_t expected = 0;
    for (int id = 0; id < 256; ++id) {
        // Too long for every fixed answer and off the grid of every record answer.
        const Bytes frame = StoredFrame(uint8_t(id), Bytes(201, 0x01), false);
        // L is 205. For 0x42 the 201 data bytes leave 1 over after 40 records, and for 0x52 they
        // leave 5 over after 28.
        const ReceivedFrame rf{frame.data(), int32_t(frame.size()), false};
        const bool rejected = BinrDecoder::CheckLength(rf).kind == Kind::Reject;
        f.Decode(frame);
        if (rejected || id == 0x9A) // the corrections window counts its own bad lengths
            ++expected;
        EXPECT_EQ(f.Errors(), expected) << "id " << id;
    }
    // Each routed id rejected it except the one that takes any length; the corrections window
    // counted it too.
    EXPECT_EQ(expected, RoutingTable().size());
    // These are the 30 ids of kFixedLengths and the 7 of kOtherRouted. 36 of them reject the
    // frame, 0xE8 does not, and 0x9A brings the error count back to 37.
    EXPECT_EQ(RoutingTable().size(), 37u);
    EXPECT_EQ(ForwardTable().size(), 10u);
}

TEST(Dispatch, RegistrationIsRefusedForIdsOutsideItsTable) {
    DecoderFixture f;
    BinrDecoder& d = f.forms->Decoder();
    EXPECT_TRUE(d.OnAnswer(0x41, [](const Answer&) {}));
    EXPECT_FALSE(d.OnAnswer(0x93, [](const Answer&) {})); // forwarded
    EXPECT_FALSE(d.OnAnswer(0x99, [](const Answer&) {})); // nobody's
    EXPECT_TRUE(d.OnForwarded(0x93, [](const ReceivedFrame&) {}));
    EXPECT_FALSE(d.OnForwarded(0x41, [](const ReceivedFrame&) {}));
    // 0xEB is forwarded, and at a length it does not take it is ignored, so there is no rejection
    // to report.
    EXPECT_FALSE(d.OnRejected(0xEB, [](const ReceivedFrame&) {}));
}

TEST(Dispatch, HandlersGetExactlyTheAcceptedDataAndRejectHandlersRunAfterTheCount) {
    DecoderFixture f;
    BinrDecoder& d = f.forms->Decoder();
    std::vector<size_t> sizes;
    std::vector<uint32_t> errorsSeenOnReject;
    d.OnAnswer(0x42, [&](const Answer& a) { sizes.push_back(a.data.size()); });
    // Records the count as the handler sees it: 1 shows that the error was added before the call,
    // 0 would show the reverse order.
    d.OnRejected(0x42, [&](const ReceivedFrame&) { errorsSeenOnReject.push_back(f.Errors()); });
    f.Decode(0x42, Bytes(10, 0), /*crcBlock=*/true, /*crcMode=*/true);  // two records
    f.Decode(0x42, Bytes(10, 0), /*crcBlock=*/false, /*crcMode=*/true); // no block: rejected
    // An answer with no records still reaches the handler, with data of size 0.
    f.Decode(0x42, {}, false, false);
    EXPECT_EQ(sizes, (std::vector<size_t>{10, 0}));
    EXPECT_EQ(errorsSeenOnReject, (std::vector<uint32_t>{1}));
}

TEST(Dispatch, ForwardedIdsGoToTheirMethodWithoutCountingAnError) {
    DecoderFixture f;
    BinrDecoder& d = f.forms->Decoder();
    std::vector<std::pair<int, int>> calls; // id, L
    for (const ForwardInfo& fw : ForwardTable())
        d.OnForwarded(fw.id, [&](const ReceivedFrame& fr) {
            calls.push_back({fr.Id(), fr.length});
            // The handler is given the receive buffer itself, not a copy, so it must copy whatever
            // it needs after the call.
            EXPECT_EQ(fr.bytes, f.main().Rx.PacketBuffer.data()); // the frame from its 0x10
        });
    f.Decode(0x93, Bytes(3, 0));
    // 26 data bytes give L 30, or 34 with the block; 27 give L 31, which is neither passed on nor
    // counted.
    f.Decode(0xEB, Bytes(26, 0));
    f.Decode(0xEB, Bytes(26, 0), true);
    f.Decode(0xEB, Bytes(27, 0)); // any other length: nothing
    f.Decode(0x9A, {});
    EXPECT_EQ(calls,
              (std::vector<std::pair<int, int>>{{0x93, 7}, {0xEB, 30}, {0xEB, 34}, {0x9A, 4}}));
    EXPECT_EQ(f.Errors(), 0u);
}

// The gate works beside the routing, not in place of it: it depends on the dialog being visible
// and on the list of ids, not on the length or on whether decoding succeeded.
TEST(Dispatch, TheUserPacketGatePassesUnlistedIdsWhileTheDialogIsVisible) {
    DecoderFixture f;
    BinrDecoder& d = f.forms->Decoder();
    std::vector<int> gated;
    d.OnUserAnswer([&](const ReceivedFrame& fr) { gated.push_back(fr.Id()); });
    bool dopsDecoded = false;
    // Set by 0x72, whose handler must still run when the frame also passes the gate.
    d.OnAnswer(0x72, [&](const Answer&) { dopsDecoded = true; });

    f.Decode(0x99, Bytes(3, 0)); // hidden: nothing
    EXPECT_TRUE(gated.empty());

    f.forms->UserPacket->ShowForm();
    f.Decode(0x72, Bytes(34, 0));               // decoded and, unlisted, gated
    f.Decode(0x60, DopsData(1, 2, 1.0f, 1.0f)); // listed
    f.Decode(0xF1, Bytes(3, 0));                // listed, no branch: nothing at all
    f.Decode(0x99, Bytes(3, 0));                // unlisted, whatever its length
    f.Decode(0x0E, {});                         // "E" is never listed
    f.Decode(ResizedByOne(StoredFrame(0x72, Bytes(34, 0), false), 1)); // rejected, still gated
    EXPECT_TRUE(dopsDecoded);
    // 0x72 appears twice, first decoded and then rejected at L 39; that second frame is also the
    // single error below. 0x60 and 0xF1 are absent because they are listed.
    EXPECT_EQ(gated, (std::vector<int>{0x72, 0x99, 0x0E, 0x72}));
    EXPECT_EQ(f.Errors(), 1u);
}
