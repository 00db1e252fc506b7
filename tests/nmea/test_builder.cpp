// The sentence builder every NMEA dialog sends through.
#include <gtest/gtest.h>

#include "NmeaFixture.h"

using namespace zc;
using zc::test::AppFixture;
using zc::test::NmeaApp;
using zc::test::NmeaIni;

namespace {

// Bytes are copied into characters one for one, so code page 1251 output is compared without any
// conversion.
std::string Written(const NmeaApp& app) {
    const std::vector<uint8_t> w = app.port->written();
    return std::string(w.begin(), w.end());
}

} // namespace

// The two digits are the XOR of the characters between "$" and "*". For "$PORZB" that is 0x50,
// 0x4F, 0x52, 0x5A and 0x42, which gives 0x55.
TEST(NmeaBuilder, ClosesEverySentenceWithStarTwoUpperCaseDigitsAndCrLf) {
    NmeaApp app;
    app.clock.advance(3000); // the probe's queries are over
    RequestTemplates& t = app.main().Templates;
    struct Case {
        const char* what;
        std::function<bool()> send;
        std::string sent;
    } const cases[] = {
        {"fields after the head",
         [&] {
             return NmeaSentenceBuilder(app.main(), t.NmeaTemplatePORZC)
                 .Field("200")
                 .Field("0")
                 .Field("0")
                 .Field("4")
                 .Field("0")
                 .Field("0")
                 .Field("0")
                 .Send();
         },
         "$PORZC,200,0,0,4,0,0,0*4E\r\n"},
        {"a checksum below 0x10",
         [&] {
             // The characters of "PORZP,T,10.5" XOR to 9, which must go out as "09": the checksum
             // keeps its leading zero.
             return NmeaSentenceBuilder(app.main(), t.NmeaTemplatePORZP)
                 .Field("T")
                 .Field("10.5")
                 .Send();
         },
         "$PORZP,T,10.5*09\r\n"},
        {"an empty last field",
         [&] {
             // An empty field still writes its comma, so the receiver can count the fields by
             // position.
             return NmeaSentenceBuilder(app.main(), t.NmeaTemplatePORZP)
                 .Field("T")
                 .Field("")
                 .Send();
         },
         "$PORZP,T,*13\r\n"},
        {"text in code page 1251",
         [&] {
             return NmeaSentenceBuilder(app.main(), t.NmeaTemplatePKON1)
                 .Field(QString::fromUtf8("Ж№"))
                 .Send();
         },
         zc::sim::nmeaSentence("PKON1,\xC6\xB9")},
        {"the free sentence brings its own head",
         [&] {
             // With 0 as the third argument the text starts at the front of the buffer, so the
             // caller supplies the "$" too. Empty text leaves just the closing part, with checksum
             // 00.
             return NmeaSentenceBuilder(app.main(), t.NmeaTemplateAny, 0).Text("$PORZB").Send();
         },
         "$PORZB*55\r\n"},
        {"an empty free sentence",
         [&] { return NmeaSentenceBuilder(app.main(), t.NmeaTemplateAny, 0).Text("").Send(); },
         "*00\r\n"},
        {"the port sentence with a baud text of nine characters fills its 25 bytes",
         [&] {
             // The head and fields, "$PORZA,0,123456789,1", take 20 characters. "*", two digits,
             // CR and LF bring that to 25.
             return NmeaSentenceBuilder(app.main(), t.NmeaTemplatePORZA)
                 .Field("0")
                 .Field("123456789")
                 .Field("1")
                 .Send();
         },
         zc::sim::nmeaSentence("PORZA,0,123456789,1")},
    };
    for (const Case& c : cases) {
        app.port->clearWritten();
        EXPECT_TRUE(c.send()) << c.what;
        EXPECT_EQ(Written(app), c.sent) << c.what;
        ASSERT_EQ(app.port->writes.size(), 1u) << c.what; // one write per sentence
    }
    EXPECT_EQ(t.NmeaTemplatePORZA.size(), 25u);
    // The builder writes into the template itself, so after the last case the buffer holds exactly
    // the sentence that was sent.
    EXPECT_EQ(std::string(t.NmeaTemplatePORZA.begin(), t.NmeaTemplatePORZA.end()),
              zc::sim::nmeaSentence("PORZA,0,123456789,1"));
    EXPECT_TRUE(app.messages->shown.empty());
}

// Five bytes of a buffer are reserved for "*", the checksum and CR LF, so 25 bytes leave 20 for
// the text. A baud text of ten characters needs 21 and fails.
TEST(NmeaBuilder, ASentenceThatWouldNotFitItsBufferIsRefusedWhole) {
    struct Case {
        int english;
        const char* text;
    } const cases[] = {
        {1, "The sentence does not fit its buffer: at most 20 characters before \"*\"!"},
        {0, "Предложение не помещается в буфер: не более 20 символов до \"*\"!"},
    };
    for (const Case& c : cases) {
        NmeaApp app(c.english);
        app.clock.advance(3000);
        app.port->clearWritten();
        RequestTemplates& t = app.main().Templates;
        // The copy shows that a refusal happens without touching the buffer: no half-written
        // sentence stays behind.
        const std::vector<char> before = t.NmeaTemplatePORZA;
        EXPECT_FALSE(NmeaSentenceBuilder(app.main(), t.NmeaTemplatePORZA)
                         .Field("0")
                         .Field("1234567890")
                         .Field("1")
                         .Send());
        EXPECT_TRUE(app.port->writes.empty());
        EXPECT_EQ(t.NmeaTemplatePORZA, before);
        ASSERT_EQ(app.messages->shown.size(), 1u);
        EXPECT_EQ(app.messages->shown[0].caption, "Error");
        EXPECT_EQ(app.messages->shown[0].text, QString::fromUtf8(c.text));

        // 100-byte buffers: 95 characters before "*" fit, 96 do not.
        EXPECT_TRUE(NmeaSentenceBuilder(app.main(), t.NmeaTemplatePORZC)
                        .Field(std::string(88, '1'))
                        .Send());
        // "$PORZC," is 7 characters and the field 88, so 95 plus the closing 5 fill the buffer to
        // its last byte.
        EXPECT_EQ(app.port->written().size(), 100u);
        EXPECT_FALSE(
            NmeaSentenceBuilder(app.main(), t.NmeaTemplateAny, 0).Text(QString(96, 'A')).Send());
        // The count is still the one write of the sentence that fitted. The message count covers
        // both refusals in this round.
        EXPECT_EQ(app.port->writes.size(), 1u);
        EXPECT_EQ(app.messages->shown.size(), 2u);
    }
}

// An empty template also makes Send() return false, but quietly, unlike a sentence that is too
// long for an existing buffer.
TEST(NmeaBuilder, SendsNothingBeforeTheBuffersExist) {
    AppFixture app(96.0, {}, NmeaIni());
    ASSERT_TRUE(app.main().Templates.NmeaTemplatePORZC.empty());
    EXPECT_FALSE(
        NmeaSentenceBuilder(app.main(), app.main().Templates.NmeaTemplatePORZC).Field("1").Send());
    EXPECT_TRUE(app.messages->shown.empty());
}
