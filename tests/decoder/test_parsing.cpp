// Parsing and texts without a window: the bounds-checked view, code page 1251, the number texts.
#include <gtest/gtest.h>

#include <random>

#include <iconv.h>

#include <cmath>
#include <limits>

#include "DecoderFixture.h"
#include "decoder/AnswerText.h"
#include "decoder/FrameView.h"
#include "decoder/LinkAnswers.h"
#include "decoder/StateVector.h"
#include "platform/Cp1251.h"

using namespace zc;
using namespace zc::test;

TEST(FrameView, ReadsStayInsideTheView) {
    // Five bytes exist but the view covers four. A read past the view would find real memory and
    // return 0x0504, so the zero below proves the check and not luck.
    const Bytes b = {0x01, 0x02, 0x03, 0x04, 0x05};
    FrameView v(b.data(), 4);
    EXPECT_EQ(v.U32(0), 0x04030201u);
    EXPECT_FALSE(v.overrun());
    EXPECT_EQ(v.U16(3), 0u); // would take byte 4, outside the view
    // The flag is raised by the failed read, not by the good one before it. A caller can read
    // several fields and ask once at the end.
    EXPECT_TRUE(v.overrun());
    EXPECT_EQ(v.F64(0), 0.0);
    EXPECT_EQ(v.Text(2, 3), "");
    // Offset plus length would wrap round to 1 in both of these calls and pass a simple comparison
    // with the size, so the test must not add them.
    EXPECT_FALSE(v.Has(SIZE_MAX, 2));
    EXPECT_FALSE(v.Has(2, SIZE_MAX));
    // Zero bytes at the very end still fit.
    EXPECT_TRUE(v.Has(4, 0));
}

TEST(FrameView, TheFrameBoundsTheData) {
    Bytes frame = StoredFrame(0x70, Bytes(6, 'A'), false); // 10 70 AAAAAA 10 03
    const ReceivedFrame f{frame.data(), int32_t(frame.size()), false};
    // The frame has ten bytes and the data starts after the first two, so at most eight are left,
    // the closing 10 03 among them. A smaller request is granted as it is, and a frame shorter
    // than its two leading bytes has no data.
    EXPECT_EQ(FrameView::Data(f, 1000).size(), 8u); // never beyond the frame's last byte
    EXPECT_EQ(FrameView::Data(f, 3).size(), 3u);
    EXPECT_EQ(FrameView::Data(ReceivedFrame{frame.data(), 1, false}, 10).size(), 0u);

    ReceiveState rx;
    // The length is held to the range from 0 to the buffer size, so a wrong count in the receive
    // state cannot lead reads outside the buffer.
    rx.PacketLength = kPacketBufferSize + 100;
    EXPECT_EQ(ReceivedFrame::Of(rx).length, kPacketBufferSize);
    rx.PacketLength = -7;
    EXPECT_EQ(ReceivedFrame::Of(rx).length, 0);
    EXPECT_FALSE(ReceivedFrame::Of(rx).HasId());
}

TEST(FrameView, TextEndsAtItsFirstZeroOrFillsItsField) {
    Bytes d;
    // The short text is padded to 21 bytes, which is why the second field starts at offset 21.
    PutText(d, "ZRV");
    PutText(d, std::string(21, 'x'));
    d.push_back('!'); // the byte after a full field is not part of it
    FrameView v(d.data(), d.size());
    EXPECT_EQ(v.Text(0, 21), "ZRV");
    EXPECT_EQ(v.Text(21, 21), std::string(21, 'x'));
}

TEST(Cp1251, TheReceiversTextsAgreeWithIconv) {
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    ASSERT_NE(cd, iconv_t(-1));
    // Zero is left out because it ends a text.
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98)
            continue; // unassigned
        char in[1] = {char(b)};
        char out[8] = {};
        char* ip = in;
        char* op = out;
        // iconv moves the pointers and lowers the counts as it works, so they are set up again for
        // each byte.
        size_t il = 1, ol = sizeof out;
        ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), size_t(-1)) << b;
        // The distance from out to op is the number of UTF-8 bytes produced; one Cyrillic letter
        // gives two.
        EXPECT_EQ(FromCp1251(std::string(1, char(b))), QString::fromUtf8(out, op - out))
            << "byte " << b;
    }
    iconv_close(cd);
}

TEST(AnswerText, WholeMetresTruncateWithoutAnIntegerConversion) {
    // The values lie where a conversion through an integer would go wrong: 3e9 is beyond 32 bits
    // and 1e20 beyond 64. Truncation is towards zero, and -0.5 must give "0" without a minus sign.
    const struct {
        double v;
        const char* text;
    } cases[] = {{-1234.9, "-1234"},
                 {250.7, "250"},
                 {-0.5, "0"},
                 {3e9, "3000000000"},
                 {-2147483648.9, "-2147483648"},
                 {1e20, "100000000000000000000"}};
    for (const auto& c : cases)
        EXPECT_EQ(WholeMetres(c.v), QString(c.text)) << c.v;
    EXPECT_FALSE(WholeMetres(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(WholeMetres(-std::numeric_limits<double>::infinity()));
    // Two is the least width, not a limit: longer numbers are kept whole.
    EXPECT_EQ(TwoDigits(7), "07");
    EXPECT_EQ(TwoDigits(2013), "2013");
}

TEST(AnswerText, FixedTextsAreThoseOfTheCFormats) {
    const double values[] = {0.0,   -0.0,     0.125,  2.675,     -2.675, 0.0005,     -0.0004,
                             1.005, 999.9995, 5.0,    -1.5,      1e-300, 123456.789, -9.87654321e17,
                             3e38,  1e300,    -1e308, 0.1 + 0.2, 4.35,   1.0 / 3.0};
    // The longest text here, -1e308 with ten decimals, takes 1 + 309 + 11 = 321 characters.
    char buf[512];
    for (double v : values) {
        for (int precision : {0, 2, 3, 10}) {
            std::snprintf(buf, sizeof buf, "%.*f", precision, v);
            EXPECT_EQ(FixedText(v, precision), QString(buf)) << v << " precision " << precision;
        }
        // The space flag puts a blank where a minus would stand and the width is at least 6, so
        // 0.125 becomes a blank followed by 0.125.
        std::snprintf(buf, sizeof buf, "% 6.3lf", v);
        EXPECT_EQ(FixedText(v, 3, true, 6), QString(buf)) << v;
        std::snprintf(buf, sizeof buf, "%Lf", static_cast<long double>(v));
        EXPECT_EQ(FixedTextL(v, 6), QString(buf)) << v;
    }
    std::string big(5000, 0);
    const long double huge = 1e4000L;
    // The number has 4001 digits before the point and seven characters after them, 4008 in all;
    // the string is then cut to the length that snprintf returned.
    big.resize(size_t(std::snprintf(big.data(), big.size(), "%Lf", huge)));
    EXPECT_EQ(FixedTextL(huge, 6), QString::fromStdString(big));
    EXPECT_FALSE(FixedText(std::numeric_limits<double>::quiet_NaN(), 2));
    EXPECT_FALSE(FixedTextL(std::numeric_limits<long double>::quiet_NaN(), 6));
    EXPECT_FALSE(FixedTextL(-std::numeric_limits<long double>::infinity(), 6));
}

// Extended values below 1e12 take a path of their own: the same texts as the C format, rounding
// ties to even on the exact binary value, for every precision the answers use.
TEST(AnswerText, ExtendedFixedTextsAreThoseOfTheCFormat) {
    // Includes both signs of zero, values just below and at 1e12 where the method changes, and the
    // smallest extended value.
    std::vector<long double> values = {
        0.0L, -0.0L, 0.5e-6L, 1.5e-6L, 2.5e-6L, -2.5e-6L, 0.0000005L, 1e-30L, -1e-4000L,
        604799.9999995L, 345600.123456789L, 0.125L, 2.675L, 999999999999.9999L,
        999999999999.99999995L, 1e12L, -1e12L, 1e12L - 0.5L, 4503599627370495.5L,
        std::numeric_limits<long double>::denorm_min(), 1.0L / 3.0L, 123.0005L, 7.0L};
    // Exact ties at precision p: odd / 2^(p+1) times 10^p is odd * 5^p / 2, half-way between two
    // whole numbers.
    for (int p = 0; p <= 9; ++p)
        for (long double odd : {1.0L, 3.0L, 5.0L, 7.0L, 1234567.0L})
            values.push_back(std::ldexp(odd, -p - 1));
    // A fixed seed makes each run test the same numbers, so a failure can be repeated.
    std::mt19937_64 random(20261226);
    for (int i = 0; i < 20000; ++i) {
        // The first factor is below 1 and the exponent runs from -20 to 39, so magnitudes stay
        // below 2^39, about 5.5e11, and thus within the range under test.
        const long double mag = std::ldexp(static_cast<long double>(random()) / 18446744073709551616.0L,
                                           static_cast<int>(random() % 60) - 20);
        values.push_back(random() % 2 ? mag : -mag);
    }
    char buf[512];
    for (long double v : values) {
        // At precision 3 the tie 1/16 = 0.0625 is 62.5 thousandths and goes to the even 0.062,
        // while 3/16 = 0.1875 goes to 0.188.
        for (int precision : {0, 3, 4, 6, 9}) {
            std::snprintf(buf, sizeof buf, "%.*Lf", precision, v);
            // Stops at the first difference; with over 20000 values, one mistake could otherwise
            // print thousands of failures.
            ASSERT_EQ(FixedTextL(v, precision), QString(buf)) << double(v) << " precision "
                                                             << precision;
        }
    }
}

TEST(LinkAnswers, ParsedValues) {
    const Bytes port = PortData(2, 0xFFFFFFFFu, 6);
    const PortSettingsAnswer p = ParsePortSettings(FrameView(port.data(), port.size()));
    EXPECT_EQ(p.port, 2);
    EXPECT_EQ(p.baud, 0xFFFFFFFFu);
    EXPECT_EQ(p.protocol, 6);
    // A usable rate runs from 1 to 2^31 - 1. Outside that range there is no value, which is
    // different from a rate of 0.
    EXPECT_EQ(RetargetBaud(0), std::nullopt);
    EXPECT_EQ(RetargetBaud(2147483647u), 2147483647);
    EXPECT_EQ(RetargetBaud(2147483648u), std::nullopt);
    EXPECT_EQ(RetargetBaud(921600), 921600);

    const Bytes dops = DopsData(7, 5, 3.0f, 4.0f);
    const DopsTexts t = FormatDops(ParseDops(FrameView(dops.data(), dops.size())), true);
    EXPECT_EQ(t.pdop, QString("5.00"));
    EXPECT_EQ(t.satellites, "7 GPS + 5 GLN");
}

TEST(StateVectorParsing, AShortAnswerReadsOnlyWhatItCarries) {
    StateVector s;
    // Set to a nonzero week so that the 0 expected below can come only from a field that was not
    // read.
    s.week = 1234;
    Bytes d = StateVectorData(s);
    d.resize(kPtvPositionBytes);
    FrameView v(d.data(), d.size());
    const PositionTimeVelocity p = ParsePositionTimeVelocity(v);
    // The parser has to test the size itself before the later fields. Reading them anyway would
    // also give zeros, but would raise this flag.
    EXPECT_FALSE(v.overrun());
    EXPECT_DOUBLE_EQ(p.first, s.x);
    EXPECT_FLOAT_EQ(p.rms, s.rms);
    EXPECT_EQ(p.week, 0);
    EXPECT_EQ(p.velocityAlt, 0.0);

    SharedData scratch;
    const PositionEntryTexts e = FormatPositionEntry(p, kPtvPositionBytes, true, scratch);
    // The formatter is given the size as well, since a week of 0 alone does not say whether the
    // time was missing.
    EXPECT_FALSE(e.hasTime);
    EXPECT_EQ(e.height, QString("156.250"));
}
