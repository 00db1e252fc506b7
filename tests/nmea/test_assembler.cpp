// The sentence assembler with its checksum test, and the field reader.
#include <gtest/gtest.h>

#include <cstring>

#include "NmeaFixture.h"
#include "core/BinrFrame.h"

using namespace zc;
using zc::test::Feed;
using zc::test::KeepingSink;
using zc::test::S;

namespace {

// Written out with its checksum, unlike the sentences built by S, so the assembler is also held to
// a value that the simulator's writer did not compute.
const std::string kQuery = "$GPGPQ,PORZE*2F\r\n";
const std::string kGga = S("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string kRmc = S("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");

// A well-formed sentence of exactly `length` characters, CR LF included.
std::string SentenceOfLength(size_t length) {
    // The 12 are "$", the six characters of "PXXXX,", "*hh" and CR LF. A length below 12 would
    // wrap around, as size_t is unsigned.
    return S("PXXXX," + std::string(length - 12, 'A'));
}

} // namespace

// The cases fix where a sentence ends and where its checksum is read. An LF ends the line once a
// CR has come, even with bytes between them. The digits are then taken from the fourth and third
// places before the end, not from behind a "*": "$PXXXX,A", CR, "3DQ", LF passes, since "3D"
// stands there. A "$" drops an unfinished line and starts a new one, which is how the assembler
// recovers after a cut or overlong sentence.
TEST(Assembler, AcceptsWhatTheChecksumTestPassesWhateverTheChunks) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> accepted;
    } const cases[] = {
        {"the identification query", kQuery, {kQuery}},
        {"its checksum digits in lower case", "$GPGPQ,PORZE*2f\r\n", {}},
        {"two sentences", kGga + kRmc, {kGga, kRmc}},
        {"a GGA cut off after a few fields, then an RMC", kGga.substr(0, 30) + kRmc, {kRmc}},
        {"CR, a stray byte, then LF", kGga.substr(0, kGga.size() - 1) + "X\n", {}},
        // The digits' places now hold "3D", the XOR of "PXXXX,A".
        {"CR, stray bytes, then LF, where the digits' places happen to match",
         "$PXXXX,A\r3DQ\n",
         {"$PXXXX,A\r3DQ\n"}},
        {"an LF without its CR ends nothing", "$GPGPQ,PORZE*2F\n" + kQuery, {kQuery}},
        // Ended at the LF, this line would pass the checksum test (the digits two places
        // before its end); it is still open when the next "$" comes.
        {"an LF without its CR in the checksum's place", "$GPGPQ,PORZE*2FX\n" + kQuery, {kQuery}},
        {"an LF inside a sentence is one of its bytes", S("PXXXX,A\nB"), {S("PXXXX,A\nB")}},
        {"a checksum below 0x10 with its leading 0",
         "$PORZP,T,10.5*09\r\n",
         {"$PORZP,T,10.5*09\r\n"}},
        {"the same without it", "$PORZP,T,10.5*9\r\n", {}},
        {"bytes outside sentences",
         "\r\nnoise\r\n" + kQuery + std::string("\0\xFF junk", 7) + kQuery,
         {kQuery, kQuery}},
        {"bytes of 0x80 and above count unsigned",
         S("PORZE,,,,,,,,,,\xC7\xD0\xC2-32"),
         {S("PORZE,,,,,,,,,,\xC7\xD0\xC2-32")}},
        {"a line too short for *hh and CR LF", "$00\r\n", {}},
        {"the shortest sentence", "$*00\r\n", {"$*00\r\n"}},
        {"a line as long as the line buffer",
         SentenceOfLength(kNmeaLineSize),
         {SentenceOfLength(kNmeaLineSize)}},
        {"one byte longer, then a good one",
         SentenceOfLength(kNmeaLineSize + 1) + kQuery,
         {kQuery}},
        {"no CR LF for 20000 bytes, then a good one",
         "$" + std::string(20000, 'A') + kQuery,
         {kQuery}},
    };
    for (const Case& c : cases) {
        // Chunks of 1 part every CR from its LF, chunks of 7 cut sentences at shifting places, and
        // the full size leaves whole sentences together. The result must be the same for each.
        for (const size_t chunk : {size_t(1), size_t(7), size_t(kReceiveChunkSize)}) {
            // A new state for each run, so that no half-read line of an earlier case can complete
            // or spoil this one.
            auto rx = std::make_unique<ReceiveState>();
            KeepingSink sink(*rx);
            Feed(*rx, sink, c.bytes, chunk);
            EXPECT_EQ(sink.sentences, c.accepted) << c.what << ", chunks of " << chunk;
            // Matters most for the overlong lines: bytes that do not fit must not push the length
            // past the buffer.
            EXPECT_EQ(rx->NmeaLineLength <= kNmeaLineSize, true) << c.what;
        }
    }
}

// A sink may change the receive state while the assembler is still in the middle of a chunk. After
// it returns, the assembler cannot count on ReceiveChunk still holding the unread bytes, yet kRmc,
// which follows kGga, has to come out whole.
TEST(Assembler, TheRestOfAChunkIsAssembledWhenTheSinkResetsTheReceiveState) {
    // As the end of the baud search does: the framing reset, and the link's first start, which
    // clears the received chunk.
    struct ResettingSink : NmeaSentenceSink {
        explicit ResettingSink(ReceiveState& rx) : rx(rx) {}
        void DecodeNmeaSentence() override {
            // Copied first, because the lines below reset the state that the sentence is read
            // from.
            seen.emplace_back(rx.NmeaLine.data(), static_cast<size_t>(rx.NmeaLineLength));
            ResetFramingState(rx);
            rx.NmeaAssembling = 0;
            rx.ReceiveChunk.fill(0);
        }
        ReceiveState& rx;
        std::vector<std::string> seen;
    };
    auto rx = std::make_unique<ReceiveState>();
    ResettingSink sink(*rx);
    // The query is cut after "$GPGPQ,PO". This part arrives after two resets and has to stay open
    // until the next call brings the rest.
    Feed(*rx, sink, kGga + kRmc + kQuery.substr(0, 9));
    Feed(*rx, sink, kQuery.substr(9));
    EXPECT_EQ(sink.seen, (std::vector<std::string>{kGga, kRmc, kQuery}));
}

TEST(FieldReader, ReadsFieldsUpToTheSentencesStarAndNothingBehindIt) {
    const std::string line = S("GPGGA,1,,22"); // "*" at 12
    struct Step {
        // A step begins one past the comma that ended the field before: 8 leads to 9, and 9 to 10.
        int start;
        // The position of the "," or "*" that ended the field. A start behind the star, such as 13
        // or 40, gives the star's own position 12 and an empty field.
        int returned;
        std::string field;
    } const steps[] = {{7, 8, "1"}, {9, 9, ""}, {10, 12, "22"}, {13, 12, ""}, {40, 12, ""}};
    for (const Step& s : steps) {
        char field[kNmeaFieldSize];
        int32_t length = -1;
        EXPECT_EQ(NextNmeaField(line.data(), static_cast<int>(line.size()), s.start, field, length),
                  s.returned)
            << "start " << s.start;
        // The max keeps a length left at -1 from turning into a huge size_t.
        EXPECT_EQ(std::string(field, static_cast<size_t>(std::max(length, 0))), s.field)
            << "start " << s.start;
    }
}

TEST(FieldReader, AShortSentenceIsNotReadIntoWhatALongerOneLeftBehind) {
    auto rx = std::make_unique<ReceiveState>();
    std::vector<std::string> fields;
    struct Reading : NmeaSentenceSink {
        explicit Reading(ReceiveState& rx, std::vector<std::string>& out) : rx(rx), out(out) {}
        void DecodeNmeaSentence() override {
            out.clear();
            NmeaFieldReader r(rx.NmeaLine.data(), rx.NmeaLineLength);
            // The bound of 12 is needed because Next goes on succeeding with empty fields once the
            // star is reached; without it the loop would not end here.
            for (int k = 0; k < 12 && r.Next(); ++k)
                out.emplace_back(r.Field());
        }
        ReceiveState& rx;
        std::vector<std::string>& out;
    } reading(*rx, fields);
    // The second sentence is 20 characters long: "$", 14 of body, "*hh" and CR LF. It overwrites
    // only the start of kGga in the buffer.
    Feed(*rx, reading, kGga + S("GPGGA,,,,,,,09"));
    // The second sentence's buffer still holds the first one's characters behind "*hh" CR LF.
    EXPECT_EQ(std::string(rx->NmeaLine.data() + 20, 10), kGga.substr(20, 10));
    // Six empty fields, "09", then five more read at the star. A reader that ran past the star
    // would show pieces of kGga in those five places.
    EXPECT_EQ(fields, (std::vector<std::string>{"", "", "", "", "", "", "09", "", "", "", "", ""}));
}

// Positions count from the "$" at 0. With 92 B's, field 1 fills 7 to 98 and its comma at 99 still
// counts; with 93 the comma moves to 100 and the field fails. The star is held tighter: after "A,"
// the B's begin at 9, so 89 of them put it at 98, which passes, and 90 put it at 99, which fails.
TEST(FieldReader, AFieldMustEndWithinTheFirst99Positions) {
    struct Case {
        const char* what;
        std::string line;
        std::vector<std::string> fields; // what Next gives before it fails
        bool fails;
    } const cases[] = {
        // Field 1 runs from position 7; its "," at 99 still ends it.
        {"a comma exactly at 99, then a field beyond",
         S("PXXXX," + std::string(92, 'B') + ",C"),
         {std::string(92, 'B')},
         true},
        {"a field still open at 99", S("PXXXX," + std::string(93, 'B') + ",C"), {}, true},
        {"the star at 99", S("PXXXX,A," + std::string(90, 'B')), {"A"}, true},
        {"the star at 98",
         S("PXXXX,A," + std::string(89, 'B')),
         {"A", std::string(89, 'B')},
         false},
    };
    for (const Case& c : cases) {
        NmeaFieldReader r(c.line.data(), static_cast<int>(c.line.size()));
        std::vector<std::string> got;
        bool failed = false;
        // One call more than there are expected fields: it must fail where `fails` is set. In the
        // last case it succeeds at the star with an empty field, which is not kept, so `got` still
        // compares equal.
        for (size_t k = 0; k < c.fields.size() + 1; ++k) {
            if (!r.Next()) {
                failed = true;
                break;
            }
            if (k < c.fields.size())
                got.emplace_back(r.Field());
        }
        EXPECT_EQ(got, c.fields) << c.what;
        EXPECT_EQ(failed, c.fails) << c.what;
        if (failed) {
            EXPECT_FALSE(r.Next()) << c.what << ": a failed reader stays failed";
        }
    }
}
