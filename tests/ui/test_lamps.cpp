// The Tx and Rx lamps of the main window on virtual time: lit by a write or a received chunk for
// 10 ms, not prolonged by traffic while lit, so that steady traffic makes them flicker; and what
// the screen shows of that.
#include <vector>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AppFixture.h"
#include "core/CPModuleMainForm.h"
#include "core/Settings.h"

using namespace zc;
using namespace zc::test;

namespace {

const QByteArray kIni =
    "[Settings]\nPort=/dev/null\nBaud=115200\nProtocol=1\nParity=0\nCRC=0\nLang=1\n";

struct Lamps : AppFixture {
    Lamps() : AppFixture(96.0, {}, kIni) {
        main().show();
        main().SettingsDialog()->cbCheckConnect->setChecked(false);
    }
    // A write of one frame; the port need not be open for the lamp.
    void Write() {
        const std::vector<uint8_t> frame = {0x10, 0x0E, 0x10, 0x03};
        main().SendBinrPacket(frame, frame.size());
    }
    // One received chunk on a running link.
    void Receive() { port->feed(std::string_view("\x10\x03", 2)); }
    void StartLinkAndSettle() {
        main().Button_OpenClick();
        clock.advance(5000); // the start's own sends and answers are over
    }
    // Runs pokes at the given times (ms from now) and returns the lamp's state seen just before
    // each millisecond's poke, for `span` ms: '*' lit, '.' at rest.
    // With `shown`, the colour the lamp is drawn in instead of its state.
    std::string Trace(Lamp* lamp, const std::function<void()>& poke,
                      const std::function<bool(int)>& pokesAt, int span, bool shown = false) {
        std::string seen;
        for (int t = 0; t < span; ++t) {
            seen += (shown ? lamp->ShownColor() : lamp->Color()) == QColor(Qt::red) ? '.' : '*';
            if (pokesAt(t))
                poke();
            clock.advance(1);
        }
        return seen;
    }
};

} // namespace

TEST(Lamps, LitForTenMillisecondsAndNotProlongedWhileLit) {
    const struct {
        const char* what;
        std::function<bool(int)> pokesAt;
        const char* seen;
    } cases[] = {
        {"one", [](int t) { return t == 0; }, ".*********.........."},
        {"a second 5 ms later", [](int t) { return t == 0 || t == 5; }, ".*********.........."},
        {"one more just after the lamp went dark", [](int t) { return t == 0 || t == 10; },
         ".*********.*********"},
        {"every millisecond: it flickers", [](int) { return true; }, ".*********.*********."},
    };
    for (const bool tx : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (tx ? "Tx, " : "Rx, ") << c.what);
            Lamps f;
            if (!tx)
                f.StartLinkAndSettle();
            Lamp* lamp = tx ? f.main().ShapeTx : f.main().ShapeRx;
            ASSERT_EQ(lamp->Color(), QColor(Qt::red));
            const std::string expected = c.seen;
            const std::string seen = f.Trace(
                lamp, [&] { tx ? f.Write() : f.Receive(); }, c.pokesAt, int(expected.size()));
            EXPECT_EQ(seen, expected);
        }
    }
}

TEST(Lamps, TheirColoursWhenLit) {
    Lamps f;
    f.StartLinkAndSettle();
    f.Write();
    f.Receive();
    EXPECT_EQ(f.main().ShapeTx->Color(), QColor(Qt::yellow));
    EXPECT_EQ(f.main().ShapeRx->Color(), QColor(0, 255, 0));
}

// Steady traffic makes the state flicker faster than a display shows; the lamp is drawn lit
// through it instead of twice a chunk, and red one interval after the last lit interval.
TEST(Lamps, ShownLitThroughSteadyTrafficAndRedSoonAfterIt) {
    const struct {
        const char* what;
        std::function<bool(int)> pokesAt;
        std::string state, shown;
    } cases[] = {
        {"one", [](int t) { return t == 0; }, ".*********..........", ".*********.........."},
        {"every 12 ms: the display sees each", [](int t) { return t % 12 == 0 && t < 36; },
         ".*********...*********...*********..", ".*********...*********...*********.."},
        {"every millisecond for 30 ms", [](int t) { return t < 30; },
         ".*********.*********.*********..........",
         "." + std::string(39, '*')},
        {"then nothing", [](int t) { return t < 30; },
         ".*********.*********.*********...............",
         "." + std::string(39, '*') + "....."},
    };
    for (const bool tx : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (tx ? "Tx, " : "Rx, ") << c.what);
            for (const bool shown : {false, true}) {
                Lamps f;
                if (!tx)
                    f.StartLinkAndSettle();
                Lamp* lamp = tx ? f.main().ShapeTx : f.main().ShapeRx;
                ASSERT_EQ(lamp->ShownColor(), QColor(Qt::red));
                const std::string& expected = shown ? c.shown : c.state;
                EXPECT_EQ(f.Trace(
                              lamp, [&] { tx ? f.Write() : f.Receive(); }, c.pokesAt,
                              int(expected.size()), shown),
                          expected)
                    << (shown ? "shown" : "state");
            }
        }
    }
}
