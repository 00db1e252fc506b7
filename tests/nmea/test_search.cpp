// The automatic baud search in NMEA mode ends on the first GGA or RMC at the rate being tried.
#include <gtest/gtest.h>

#include "NmeaFixture.h"

using namespace zc;
using zc::test::AppFixture;
using zc::test::NmeaIni;
using zc::test::S;

namespace {

const std::string kGga = S("GPGGA,120000.00,5541.4898,N,03730.0000,E,1,09,0.9,150.0,M,,,,");
const std::string kRmc = S("GNRMC,120000.00,A,5541.4898,N,03730.0000,E,0.0,0.0,160413,,,A");

} // namespace

TEST(NmeaSearch, TheFirstPositionSentenceAtTheRateTriedEndsTheSearch) {
    struct Case {
        const char* what;
        std::string sentence;
        int english;
        const char* message;
    } const cases[] = {
        {"GGA", kGga, 1, "Port settings has been set!"},
        {"RMC", kRmc, 1, "Port settings has been set!"},
        {"GGA, Russian", kGga, 0, "Настройки порта установлены!"},
        {"RMC, Russian", kRmc, 0, "Настройки порта установлены!"},
    };
    for (const Case& c : cases) {
        AppFixture app(96.0, {}, NmeaIni(c.english, "-1"));
        app.main().show();
        app.main().Button_OpenClick();
        int foundAt = -1;
        for (int ms = 100; ms <= 13000 && foundAt < 0; ms += 100) {
            app.clock.advance(100);
            // A receiver at 4800 that talks once a second; what it says at other rates is lost.
            if (ms % 1000 == 0 && app.port->isOpen()) {
                if (app.port->baud == 4800)
                    app.port->feed(S("PORZD,A,2.5") + c.sentence);
                else
                    app.port->feed(std::string("\x8F\x03\xF1\x7E\x80\r\n\xC4", 8));
            }
            if (app.main().ButtonOpenTag == 1)
                foundAt = ms;
        }
        EXPECT_GE(foundAt, 11000) << c.what;
        EXPECT_LE(foundAt, 12000) << c.what;
        ASSERT_EQ(app.messages->shown.size(), 1u) << c.what;
        EXPECT_EQ(app.messages->shown[0].text, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(app.messages->shown[0].caption, "Information") << c.what;
        EXPECT_EQ(app.messages->shown[0].icon, MsgIcon::Information) << c.what;
        ComPortModuleForm& m = app.main();
        EXPECT_EQ(m.Conn.AutoBaudRunning, 0) << c.what;
        EXPECT_EQ(m.Settings.BaudRate, 4800) << c.what;
        EXPECT_EQ(m.StringGridMainF->Cell(0, 2), "4800") << c.what;
        // The sentence that ended the search is not shown.
        for (auto [col, row] : {std::pair{7, 2}, {3, 2}, {3, 0}, {1, 1}})
            EXPECT_EQ(m.StringGridMain->Cell(col, row), "") << c.what;
        EXPECT_TRUE(app.port->writes.empty()) << c.what; // nothing is sent during the search

        app.port->feed(kGga + kRmc); // the connection decodes the next ones
        EXPECT_EQ(m.StringGridMain->Cell(7, 2), "09") << c.what;
        EXPECT_EQ(m.StringGridMain->Cell(1, 0), "16.04.13") << c.what;
    }
}

TEST(NmeaSearch, SentencesBehindTheOneThatEndedTheSearchAreDecoded) {
    AppFixture app(96.0, {}, NmeaIni(1, "-1"));
    app.main().show();
    app.main().Button_OpenClick();
    app.clock.advance(1000); // trying 921600
    app.port->feed(kRmc + kGga);
    EXPECT_EQ(app.main().Conn.AutoBaudRunning, 0);
    EXPECT_EQ(app.main().StringGridMainF->Cell(0, 2), "921600");
    EXPECT_EQ(app.main().StringGridMain->Cell(1, 0), "");   // the RMC ended the search
    EXPECT_EQ(app.main().StringGridMain->Cell(7, 2), "09"); // the GGA behind it is shown
    EXPECT_EQ(app.main().StringGridMain->Cell(3, 2), "150.000");
}
