// The main preferences answer 0x51 in the answer panel of its dialog: the names of the
// navigation-system set and datum codes in both languages, a code without a name, the numbers and
// the filtration factor's text.
#include <gtest/gtest.h>

#include <limits>

#include "DecoderFixture.h"
#include "decoder/MainPreferences.h"
#include "dialogs/Packet0d_51.h"

using namespace zc;
using namespace zc::test;

namespace {

struct Prefs {
    uint8_t systems = 1, reserved = 0, datum = 0, elevation = 5, snr = 25;
    uint16_t rms = 200;
    float filtration = 2.0f;
};

Bytes PrefsData(const Prefs& p) {
    Bytes d = {p.systems,          p.reserved, p.datum, p.elevation, p.snr, uint8_t(p.rms & 0xFF),
               uint8_t(p.rms >> 8)};
    PutF32(d, p.filtration);
    return d;
}

// The seven fields in the order of the answer: systems, reserved, datum, elevation, SNR, RMS,
// filtration.
QStringList Panel(Packet0d_51Form* d) {
    return {d->LabeledEdit1->text(), d->LabeledEdit2->text(), d->LabeledEdit3->text(),
            d->LabeledEdit7->text(), d->LabeledEdit5->text(), d->LabeledEdit4->text(),
            d->LabeledEdit6->text()};
}

} // namespace

TEST(MainPreferencesAnswer, FieldsByLanguage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<Prefs> answers; // decoded in turn; the panel after the last
        QStringList english, russian;
    } cases[] = {
        {"systems 10 and datum 254",
         {{10, 7, 254, 10, 30, 150, 0.5f}},
         {"GPS + GLN + SBAS", "7", "XY Gauss", "10", "30", "150", "0.5"},
         {"GPS, ГЛОНАСС, SBAS", "7", "Прям. пр. Гаусса-Крюг.", "10", "30", "150", "0.5"}},
        {"255 named as 249, English names of 2 and 3 with the Cyrillic year",
         {{0, 0, 255, 0, 0, 0, 2.0f}},
         {"GPS + GLN", "0", "User datum №1", "0", "0", "0", "2"},
         {"GPS, ГЛОНАСС", "0", "Польз. сис. коорд. №1", "0", "0", "0", "2"}},
        {"SK-1942",
         {{2, 0, 2, 90, 255, 32767, 0.1f}},
         {"GLN", "0", "SK - 1942 г.", "90", "255", "32767", "0.100000001490116"},
         {"ГЛОНАСС", "0", "Сист. координат 1942 г.", "90", "255", "32767", "0.100000001490116"}},
        {"unnamed codes keep the earlier names while the other fields change",
         {{1, 0, 3, 5, 25, 200, 2.0f}, {5, 1, 248, 6, 26, 0xFFFF, -1.5e-5f}},
         {"GPS", "1", "SK - 1995 г.", "6", "26", "65535", "-1.49999996210681e-05"},
         {"GPS", "1", "Сист. координат 1995 г.", "6", "26", "65535", "-1.49999996210681e-05"}},
        {"a factor that is no number keeps its text",
         {{1, 0, 0, 5, 25, 200, 1e20f}, {1, 0, 0, 5, 25, 200, nan}},
         {"GPS", "0", "WGS-84", "5", "25", "200", "1.00000002004088e+20"},
         {"GPS", "0", "WGS-84", "5", "25", "200", "1.00000002004088e+20"}},
    };
    for (const auto& c : cases)
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (english ? " en" : " ru"));
            DecoderFixture f(english ? kEnglishIni : kRussianIni);
            Packet0d_51Form* d = f.forms->Packet0d_51;
            EXPECT_FALSE(d->Panel1->isVisibleTo(d));
            for (const Prefs& p : c.answers)
                f.Decode(0x51, PrefsData(p));
            EXPECT_EQ(Panel(d), english ? c.english : c.russian);
            // Written while the dialog is closed, and shown with the first answer.
            EXPECT_FALSE(d->isVisible());
            EXPECT_TRUE(d->Panel1->isVisibleTo(d));
            EXPECT_EQ(f.Errors(), 0u);
        }
}

TEST(MainPreferencesAnswer, CrcBlockAcceptedAndAWrongLengthCountedWithoutWriting) {
    DecoderFixture f;
    Packet0d_51Form* d = f.forms->Packet0d_51;
    const Bytes data = PrefsData({10, 0, 1, 15, 35, 100, 3.0f});
    Bytes longer = data;
    longer.push_back(0);
    f.Decode(0x51, longer); // L 16
    EXPECT_EQ(f.Errors(), 1u);
    EXPECT_FALSE(d->Panel1->isVisibleTo(d));
    EXPECT_EQ(Panel(d), QStringList(7, ""));

    f.Decode(0x51, data, true, true); // L 19 in CRC mode
    EXPECT_EQ(f.Errors(), 1u);
    EXPECT_EQ(Panel(d), (QStringList{"GPS + GLN + SBAS", "0", "PZ-90", "15", "35", "100", "3"}));
}
