// The satellites-in-view dialog and the sky plot in the program: the requests of the dialog, the
// answer 0x52 as the decoder shows it in the grid and the window's size, and the plot's pictures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>

#include "DialogFixture.h"
#include "decoder/VisibleSatellites.h"
#include "dialogs/Packet24_52.h"
#include "dialogs/Packet24_52_ris.h"
#include "platform/Clipboard.h"

using zc::SkyPlotRecord;
using zc::test::Board;
using zc::test::Bytes;

namespace {

Bytes P(uint8_t period) {
    return {0x10, 0x24, period, 0x10, 0x03};
}

// One 7-byte record.
Bytes Sat(uint8_t system, uint8_t number, uint8_t letter, uint8_t elevation, uint16_t azimuth,
          uint8_t snr) {
    return {system, number, letter, elevation, uint8_t(azimuth & 0xFF), uint8_t(azimuth >> 8), snr};
}
Bytes Sky(int count) {
    Bytes d;
    for (int i = 0; i < count; ++i) {
        const Bytes r = Sat(uint8_t(1 + (i % 4 == 3 ? 7 : i % 4)), uint8_t(i + 1), 0,
                            uint8_t(i % 90), uint16_t(i * 7 % 360), uint8_t(20 + i % 30));
        d.insert(d.end(), r.begin(), r.end());
    }
    return d;
}

struct View : Board {
    explicit View(int lang = 1, double ppi = 96.0) : Board(1, lang, ppi) {
        zc::SetClipboardSinkForTests([this](const QImage& image) {
            copies.push_back(image);
            return true;
        });
    }
    ~View() { zc::SetClipboardSinkForTests({}); }
    zc::Packet24_52Form& Dialog() { return *forms->Packet24_52; }
    zc::Packet24_52Form_ris& Plot() { return *forms->Packet24_52_ris; }
    std::vector<QImage> copies;
};

QColor Pixel(const zc::PictureBox* box, int x, int y) {
    return box->Image.pixelColor(x, y);
}

// The box of the pixels of one colour within a region, or an empty rectangle.
QRect PixelsOf(const QImage& image, const QRect& region, const QColor& colour) {
    QRect found;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                found |= QRect(x, y, 1, 1);
    return found;
}

const QColor kBlue(0, 0, 255), kRed(255, 0, 0), kBlack(0, 0, 0), kWhite(255, 255, 255),
    kLime(0, 255, 0), kOrange(240, 97, 11), kGreen(0, 128, 0);

} // namespace

TEST(VisibleSatellitesAnswer, LengthsAndRecords) {
    const struct {
        const char* what;
        bool crcMode, crcBlock;
        Bytes data;
        int rows; // grid rows after the answer; 0: Label1 instead of the grid
        uint32_t errors;
        Bytes sent; // the periodic box's request, when the answer ticks it
    } cases[] = {
        {"L 11: one record", false, false, Sat(1, 7, 0, 30, 120, 40), 2, 0, P(1)},
        {"L 15 without CRC: counted, box still ticked", false, false,
         [] {
             Bytes d = Sat(1, 7, 0, 30, 120, 40);
             d.push_back(0);
             return d;
         }(),
         0, 1, P(1)},
        {"L 8 without CRC mode: no satellites", false, false, {0, 0, 0, 0}, 0, 0, {}},
        {"L 8 in CRC mode: no satellites", true, true, {}, 0, 0, {}},
        {"L 4: no satellites", false, false, {}, 0, 0, {}},
        {"CRC L 15: one record", true, true, Sat(2, 5, 0xF9, 10, 5, 30), 2, 0, P(1)},
        {"L 11 in CRC mode: counted", true, false, Sat(2, 5, 0xF9, 10, 5, 30), 0, 1, P(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        View b;
        auto& v = b.Dialog();
        b.main().Rx.CrcMode = c.crcMode ? 1 : 0;
        b.Decode(0x52, c.data, c.crcBlock);
        EXPECT_EQ(b.main().ReceptionErrors(), c.errors);
        // In CRC mode the request goes out with its CRC block: compare 10 24 r only.
        const Bytes sent = b.TakeSent();
        EXPECT_EQ(Bytes(sent.begin(), sent.begin() + std::min<size_t>(3, sent.size())),
                  Bytes(c.sent.begin(), c.sent.begin() + std::min<size_t>(3, c.sent.size())));
        EXPECT_EQ(v.CheckBox2->isChecked(), !c.sent.empty());
        EXPECT_EQ(v.SingleAnswerWanted, 0);
        if (c.rows > 0) {
            EXPECT_FALSE(v.StringGrid1->isHidden());
            EXPECT_TRUE(v.Label1->isHidden());
            EXPECT_EQ(v.StringGrid1->rowCount(), c.rows);
        } else if (c.errors == 0) {
            EXPECT_FALSE(v.Label1->isHidden());
            EXPECT_TRUE(v.StringGrid1->isHidden());
        }
    }
}

TEST(VisibleSatellitesAnswer, EmptyAnswerLeavesTheSingleFlagAndTheBox) {
    View b;
    auto& v = b.Dialog();
    v.show();
    v.Button1->click();
    b.TakeSent();
    ASSERT_EQ(v.SingleAnswerWanted, 1);
    b.Decode(0x52, {});
    EXPECT_EQ(v.SingleAnswerWanted, 1);
    EXPECT_FALSE(v.CheckBox2->isChecked());
    // The answer to the single request clears the flag; the next periodic one ticks the box.
    b.Decode(0x52, Sat(1, 7, 0, 30, 120, 40));
    EXPECT_EQ(v.SingleAnswerWanted, 0);
    EXPECT_FALSE(v.CheckBox2->isChecked());
    EXPECT_EQ(b.TakeSent(), Bytes());
    b.Decode(0x52, Sat(1, 7, 0, 30, 120, 40));
    EXPECT_TRUE(v.CheckBox2->isChecked());
    EXPECT_EQ(b.TakeSent(), P(1));
}

TEST(VisibleSatellitesAnswer, RowTextsBySystemCode) {
    View b;
    Bytes d;
    for (const Bytes& r :
         {Sat(2, 5, 0xF9, 45, 270, 38), Sat(1, 12, 0x0A, 3, 359, 0), Sat(1, 3, 0x1A, 0, 0, 1),
          Sat(3, 40, 0, 90, 1, 20), Sat(4, 124, 0xFF, 20, 65535, 255), Sat(8, 9, 0x10, 1, 2, 3)})
        d.insert(d.end(), r.begin(), r.end());
    b.Decode(0x52, d);
    const char* expected[][6] = {
        {"1", "GLN", "5/-7", "45", "270", "38"},       {"2", "GPS", "12/A", "3", "359", "0"},
        {"3", "GPS", "3/1A", "0", "0", "1"},           {"4", "3", "40/0", "90", "1", "20"},
        {"5", "SBAS", "124/FF", "20", "65535", "255"}, {"6", "GLL", "9/10", "1", "2", "3"},
    };
    auto& g = *b.Dialog().StringGrid1;
    ASSERT_EQ(g.rowCount(), 7);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(g.Cell(col, row + 1), expected[row][col]) << row << "," << col;
}

TEST(VisibleSatellitesAnswer, GridAndWindowFollowTheRecordCount) {
    View b;
    auto& v = b.Dialog();
    ASSERT_EQ(v.StringGrid1->y(), 76);
    ASSERT_EQ(v.CheckBox_ris->height(), 17);
    ASSERT_EQ(v.StringGrid1->DefaultRowHeight(), 18);
    b.Decode(0x52, Sky(10));
    EXPECT_EQ(v.StringGrid1->rowCount(), 11);
    EXPECT_EQ(v.StringGrid1->height(), 213);
    EXPECT_EQ(v.height(), 351);
    b.Decode(0x52, Sky(3));
    EXPECT_EQ(v.StringGrid1->rowCount(), 4);
    EXPECT_EQ(v.StringGrid1->height(), 4 * 19 + 4);
    EXPECT_EQ(v.height(), 45 + 76 + 80 + 17);
    EXPECT_EQ(v.StringGrid1->Cell(0, 3), "3");
    // More satellites than the plot keeps: the grid lists them all.
    b.Decode(0x52, Sky(60));
    EXPECT_EQ(v.StringGrid1->rowCount(), 61);
    EXPECT_EQ(v.StringGrid1->Cell(2, 60), "60/0");
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);
}

TEST(SatellitesInViewDialog, ShowSingleAndClose) {
    View b;
    auto& v = b.Dialog();
    v.show();
    EXPECT_EQ(b.TakeSent(), P(1));
    EXPECT_FALSE(v.CheckBox2->isChecked());
    EXPECT_TRUE(v.StringGrid1->isHidden());
    EXPECT_EQ(v.StringGrid1->Cell(1, 0), "SNS");
    v.Button1->click();
    EXPECT_EQ(b.TakeSent(), Bytes({0x10, 0x24, 0x10, 0x03}));
    EXPECT_EQ(v.SingleAnswerWanted, 1);
    v.CheckBox2->click();
    EXPECT_EQ(b.TakeSent(), P(1));
    // Closed with the box ticked: P(0); the plot's picture goes to the clipboard although the
    // plot was never shown.
    v.CloseForm();
    EXPECT_EQ(b.TakeSent(), P(0));
    ASSERT_EQ(b.copies.size(), 1u);
    EXPECT_EQ(b.copies[0].size(), QSize(440, 440));
    // A showing with the box still ticked unticks it (P(0)) before its P(1).
    v.show();
    EXPECT_EQ(b.TakeSent(), Bytes({0x10, 0x24, 0x00, 0x10, 0x03, 0x10, 0x24, 0x01, 0x10, 0x03}));
    // Closed before any answer, with the box unticked: nothing is sent.
    v.CloseForm();
    EXPECT_EQ(b.TakeSent(), Bytes());
    EXPECT_EQ(b.copies.size(), 2u);
}

TEST(SatellitesInViewDialog, RateChecksOfTheBox) {
    const struct {
        const char* rate;
        int lang;
        Bytes sent;
        const char* message;
    } cases[] = {
        {"", 1, {}, "Value range is 1 .. 255!"},
        {"0", 0, {}, "Введите число от 1 до 255!"},
        {"256", 1, {}, "Value range is 1 .. 255!"},
        {"99999999999999999999", 1, {}, "Value range is 1 .. 255!"},
        {"255", 1, P(255), nullptr},
        {"007", 1, P(7), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        View b(c.lang);
        auto& v = b.Dialog();
        v.show();
        b.TakeSent();
        v.MaskEdit1->setText(c.rate);
        v.CheckBox2->click();
        EXPECT_EQ(b.TakeSent(), c.sent);
        EXPECT_EQ(b.ErrorTexts(), c.message ? QStringList{c.message} : QStringList());
        EXPECT_TRUE(v.CheckBox2->isChecked());
        EXPECT_EQ(v.MaskEdit1->text(), c.rate);
    }
}

TEST(SatellitesInViewDialog, UpDownStepsWithinTheRange) {
    const struct {
        const char* before;
        bool up;
        const char* after;
    } cases[] = {
        {"255", true, "255"}, {"1", false, "1"}, {"", true, "1"},
        {"", false, "1"},     {"7", true, "8"},  {"300", false, "255"},
    };
    View b;
    auto& v = b.Dialog();
    for (const auto& c : cases) {
        v.MaskEdit1->setText(c.before);
        v.UpDown1->Step(c.up);
        EXPECT_EQ(v.MaskEdit1->text(), c.after)
            << '"' << c.before << '"' << (c.up ? " up" : " down");
    }
}

TEST(SatellitesInViewDialog, PlotBoxShowsAndHidesThePlot) {
    View b;
    auto& v = b.Dialog();
    auto& plot = b.Plot();
    v.show();
    v.CheckBox_ris->click();
    EXPECT_TRUE(plot.isVisible());
    // Closing the plot unticks the box.
    plot.CloseForm();
    EXPECT_FALSE(v.CheckBox_ris->isChecked());
    EXPECT_FALSE(plot.isVisible());
    v.CheckBox_ris->click();
    ASSERT_TRUE(plot.isVisible());
    // Closing the dialog hides the plot and resets it; the box keeps its tick.
    b.Decode(0x52, Sat(1, 7, 0, 90, 0, 40));
    EXPECT_EQ(Pixel(plot.Image_Ris, 230, 225), kBlue);
    v.CloseForm();
    EXPECT_FALSE(plot.isVisible());
    EXPECT_TRUE(v.CheckBox_ris->isChecked());
    EXPECT_EQ(Pixel(plot.Image_Ris, 230, 225), kBlack);
    ASSERT_EQ(b.copies.size(), 1u);
    EXPECT_EQ(b.copies[0].pixelColor(230, 225), kBlue); // the picture before the reset
}

TEST(SatellitesInViewDialog, ScaledMetrics) {
    View b(1, 120.0);
    auto& v = b.Dialog();
    EXPECT_EQ(v.width(), 448 + 15);
    EXPECT_EQ(v.height(), 397 + 15);
    // 316 / 1.25 would cut the columns: the grid is as wide as they are.
    int columns = 0;
    for (int c = 0; c < 6; ++c)
        columns += v.StringGrid1->columnWidth(c);
    EXPECT_GE(v.StringGrid1->width(), std::max(252, columns));
    EXPECT_EQ(v.StringGrid1->height(), 273);
    EXPECT_EQ(v.StringGrid1->font().pointSize(), 8);
    const int left = 8 + v.StringGrid1->x() + v.StringGrid1->width();
    EXPECT_EQ(v.Button1->x(), left);
    EXPECT_EQ(v.CheckBox2->x(), left);
    EXPECT_EQ(v.MaskEdit1->x(), left);
    EXPECT_EQ(v.UpDown1->x(), left + v.MaskEdit1->width());
    // The sky plot is never rescaled.
    EXPECT_EQ(b.Plot().Image_Ris->Image.size(), QSize(440, 440));
    b.Decode(0x52, Sky(10));
    EXPECT_EQ(v.height(),
              56 + v.StringGrid1->y() + v.StringGrid1->height() + v.CheckBox_ris->height());
}

TEST(SkyPlot, EmptyGridAtStart) {
    View b;
    auto& plot = b.Plot();
    EXPECT_EQ(plot.Image_Shum->Image.size(), QSize(440, 90));
    EXPECT_EQ(plot.Image_Num->Image.size(), QSize(440, 17));
    EXPECT_EQ(plot.Shape4->BrushColor(), kWhite);
    // The horizon's lime circle and black strips.
    EXPECT_FALSE(PixelsOf(plot.Image_Ris->Image, QRect(0, 200, 2, 40), kLime).isEmpty());
    EXPECT_FALSE(PixelsOf(plot.Image_Ris->Image, QRect(200, 438, 40, 2), kLime).isEmpty());
    EXPECT_EQ(Pixel(plot.Image_Ris, 5, 5), kBlack);
    EXPECT_EQ(PixelsOf(plot.Image_Shum->Image, QRect(0, 0, 440, 90), kBlack), QRect(0, 0, 440, 90));
}

TEST(SkyPlot, OneGpsSatelliteOnTheHorizonInTheNorth) {
    View b;
    auto& plot = b.Plot();
    b.Decode(0x52, Sat(1, 5, 0, 0, 0, 45));
    // A filled blue circle centred at (220, 0).
    EXPECT_EQ(Pixel(plot.Image_Ris, 220 - 10, 3), kBlue);
    EXPECT_EQ(Pixel(plot.Image_Ris, 220 + 10, 3), kBlue);
    EXPECT_EQ(Pixel(plot.Image_Ris, 200, 16), kBlack);
    EXPECT_FALSE(PixelsOf(plot.Image_Ris->Image, QRect(210, 0, 20, 14), kWhite).isEmpty());
    // A blue bar 71 pixels high across the whole strip.
    const QImage& bars = plot.Image_Shum->Image;
    EXPECT_EQ(bars.pixelColor(220, 90 - 40), kBlue);
    EXPECT_EQ(bars.pixelColor(2, 90 - 60), kBlue);
    EXPECT_EQ(bars.pixelColor(437, 90 - 60), kBlue);
    EXPECT_EQ(bars.pixelColor(220, 90 - 73), kBlack);
    const QRect blue = PixelsOf(bars, QRect(0, 0, 440, 90), kBlue);
    EXPECT_EQ(blue.top(), 90 - 71 + 1); // inside the black outline
    EXPECT_EQ(blue.left(), 1);
    EXPECT_EQ(blue.right(), 438);
    // Its number in white on the number strip.
    EXPECT_FALSE(PixelsOf(plot.Image_Num->Image, QRect(0, 0, 20, 17), kWhite).isEmpty());
    EXPECT_EQ(plot.Shape4->BrushColor(), kOrange);
}

TEST(SkyPlot, ZenithIsTheCentreWhateverTheAzimuth) {
    for (uint16_t azimuth : {0, 90, 217, 359}) {
        View b;
        b.Decode(0x52, Sat(2, 3, 0, 90, azimuth, 30));
        EXPECT_EQ(Pixel(b.Plot().Image_Ris, 220 + 11, 220), kRed) << azimuth;
        EXPECT_EQ(Pixel(b.Plot().Image_Ris, 220 - 11, 220), kRed) << azimuth;
    }
}

TEST(SkyPlot, MarkWithoutSignalIsHatchedAndTheNumberTakesTheFontColour) {
    // GLONASS without a signal first: hatched red, its number lime.
    {
        View b;
        // Away from the grid's lines: elevation 60, azimuth 20 puts the mark at (245, 151).
        b.Decode(0x52, Sat(2, 3, 0, 60, 20, 0));
        const QImage& img = b.Plot().Image_Ris->Image;
        const QRect mark(233, 139, 25, 25);
        EXPECT_FALSE(PixelsOf(img, mark, kRed).isEmpty());
        EXPECT_FALSE(PixelsOf(img, QRect(240, 145, 11, 11), kBlack).isEmpty()); // gaps show
        EXPECT_FALSE(PixelsOf(img, QRect(239, 144, 14, 14), kLime).isEmpty());
        EXPECT_TRUE(PixelsOf(img, mark, kWhite).isEmpty());
        // Without a signal the bar cell stays black.
        EXPECT_TRUE(PixelsOf(b.Plot().Image_Shum->Image, QRect(0, 0, 440, 90), kRed).isEmpty());
    }
    // The same after a GPS satellite with a signal: its number white.
    {
        View b;
        Bytes d = Sat(1, 9, 0, 0, 180, 40);
        const Bytes glonass = Sat(2, 3, 0, 60, 20, 0);
        d.insert(d.end(), glonass.begin(), glonass.end());
        b.Decode(0x52, d);
        const QImage& img = b.Plot().Image_Ris->Image;
        EXPECT_FALSE(PixelsOf(img, QRect(239, 144, 14, 14), kWhite).isEmpty());
        EXPECT_TRUE(PixelsOf(img, QRect(239, 144, 14, 14), kLime).isEmpty());
    }
    // Another code takes the colours last used: blue after a GPS mark.
    {
        View b;
        Bytes d = Sat(1, 9, 0, 0, 180, 40);
        const Bytes other = Sat(3, 40, 0, 90, 0, 25);
        d.insert(d.end(), other.begin(), other.end());
        b.Decode(0x52, d);
        EXPECT_EQ(Pixel(b.Plot().Image_Ris, 220 + 11, 220), kBlue);
        EXPECT_EQ(b.Plot().Image_Shum->Image.pixelColor(330, 80), kBlue);
    }
}

TEST(SkyPlot, BarCellsShareTheStrips) {
    View b;
    Bytes d;
    for (const Bytes& r : {Sat(1, 1, 0, 10, 0, 57), Sat(2, 2, 0, 20, 90, 57),
                           Sat(4, 3, 0, 30, 180, 57), Sat(8, 4, 0, 40, 270, 57)})
        d.insert(d.end(), r.begin(), r.end());
    b.Decode(0x52, d);
    const QImage& bars = b.Plot().Image_Shum->Image;
    const QColor colours[4] = {kBlue, kRed, kGreen, kOrange};
    for (int i = 0; i < 4; ++i) {
        const QRect cell = PixelsOf(bars, QRect(0, 0, 440, 90), colours[i]);
        EXPECT_EQ(cell.left(), 110 * i + 1) << i;
        EXPECT_EQ(cell.right(), 110 * i + 108) << i;
        EXPECT_EQ(cell.top(), 1) << i; // full scale: the whole strip
    }
    // Each number in its 110-pixel cell.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(
            PixelsOf(b.Plot().Image_Num->Image, QRect(110 * i, 0, 12, 17), kWhite).isEmpty());
}

TEST(SkyPlot, NumberOffsetsOfThreeDigitNumbers) {
    auto textBox = [](uint8_t number) {
        View b;
        b.Decode(0x52, Sat(1, number, 0, 90, 0, 40));
        return PixelsOf(b.Plot().Image_Ris->Image, QRect(200, 200, 40, 40), kWhite);
    };
    const QRect n124 = textBox(124), n120 = textBox(120);
    ASSERT_FALSE(n124.isEmpty());
    ASSERT_FALSE(n120.isEmpty());
    // 124 starts 10 left of and 11 above the centre; 120 11 left of and 5 above.
    EXPECT_EQ(n124.left() - n120.left(), 1);
    EXPECT_EQ(n124.top() - n120.top(), -6);
    EXPECT_GE(n120.left(), 209);
    EXPECT_GE(n120.top(), 215);
}

TEST(SkyPlot, MoreSatellitesThanTheTableDrawsTheFirst52) {
    View b;
    Bytes d;
    for (int i = 0; i < 60; ++i) {
        const Bytes r = Sat(i < 52 ? 1 : 2, uint8_t(i + 1), 0, 45, uint16_t(i * 6), 30);
        d.insert(d.end(), r.begin(), r.end());
    }
    b.Decode(0x52, d);
    const QImage& bars = b.Plot().Image_Shum->Image;
    // 440 div 52 = 8 pixels a cell; nothing right of 52 cells, no red of the last eight.
    EXPECT_EQ(bars.pixelColor(51 * 8 + 4, 50), kBlue);
    EXPECT_EQ(bars.pixelColor(52 * 8 + 4, 50), kBlack);
    EXPECT_TRUE(PixelsOf(b.Plot().Image_Ris->Image, QRect(0, 0, 440, 440), kRed).isEmpty());
    EXPECT_EQ(b.Plot().SkyPlotRecords[51].number, 52);
}
