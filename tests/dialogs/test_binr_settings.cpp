// The BINR settings dialog: the query and the set request it sends, and the CRC switch it
// hands the link (a set without the CRC bit in CRC mode drops the block at the next chunk).
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "core/BinrFrame.h"
#include "dialogs/PacketB2_C2.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// The wire bytes of 10 id data 10 03 in the link's mode.
Bytes Wire(uint8_t id, const Bytes& data, bool crc) {
    Bytes f = {0x10, id};
    f.insert(f.end(), data.begin(), data.end());
    f.insert(f.end(), {0x10, 0x03});
    Bytes out;
    zc::EncodeBinrFrame(f.data(), f.size(), crc, out);
    return out;
}

} // namespace

TEST(BinrSettings, ShowingAndRequestQuery) {
    Board b;
    zc::PacketB2_C2Form* d = b.forms->PacketB2_C2;
    Board::Tick(b.main().CheckListBox1, 4, true);
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->Button2->text(), "Set");
    EXPECT_EQ(d->RadioButton1->text(), "OFF");
    d->Button1->click();
    EXPECT_EQ(b.port->writes,
              (std::vector<Bytes>{{0x10, 0xB2, 0x10, 0x03}, {0x10, 0xB2, 0x10, 0x03}}));
}

TEST(BinrSettings, SetSendsTheWordOfTheChoicesInTheLinksMode) {
    const struct {
        const char* what;
        bool crcMode;
        bool crcOn, ellipsoid, xyz;
        Bytes data;
        uint8_t crcOffRequested;
    } cases[] = {
        {"CRC on, ellipsoid, XYZ", false, true, true, true, {0x0E, 0x00}, 0},
        {"CRC on, ellipsoid, XYZ in CRC mode", true, true, true, true, {0x0E, 0x00}, 0},
        {"CRC on alone", false, true, false, false, {0x02, 0x00}, 0},
        {"everything off", false, false, false, false, {0x00, 0x00}, 0},
        {"CRC off in CRC mode: the block still goes", true, false, false, true, {0x08, 0x00}, 1},
        {"CRC off in CRC mode, ellipsoid", true, false, true, false, {0x04, 0x00}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        zc::PacketB2_C2Form* d = b.forms->PacketB2_C2;
        d->ShowForm();
        b.main().Rx.CrcMode = c.crcMode ? 1 : 0;
        b.port->clearWritten();
        (c.crcOn ? d->RadioButton2 : d->RadioButton1)->setChecked(true);
        (c.ellipsoid ? d->RadioButton4 : d->RadioButton3)->setChecked(true);
        (c.xyz ? d->RadioButton6 : d->RadioButton5)->setChecked(true);
        d->Button2->click();
        EXPECT_EQ(b.port->writes, std::vector<Bytes>{Wire(0xB2, c.data, c.crcMode)});
        EXPECT_EQ(d->CrcOffRequested, c.crcOffRequested);
    }
}

TEST(BinrSettings, CrcOffTakesHoldAtTheNextChunkAndTheAnswerSettlesIt) {
    Board b;
    zc::PacketB2_C2Form* d = b.forms->PacketB2_C2;
    d->ShowForm();
    b.main().Rx.CrcMode = 1;
    d->RadioButton1->setChecked(true);
    d->Button2->click();
    ASSERT_EQ(d->CrcOffRequested, 1);
    EXPECT_EQ(b.main().Rx.CrcMode, 1) << "the mode holds until a chunk arrives";

    // The receiver answers without the block: the chunk is framed without CRC checking.
    b.port->feed(Wire(0xC2, {0x00, 0x00}, false));
    EXPECT_EQ(d->CrcOffRequested, 0);
    EXPECT_EQ(b.main().Rx.CrcMode, 0);
    EXPECT_EQ(d->LabeledEdit1->text(), "OFF");
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);

    // Once taken, the request is gone: a later answer switching CRC on holds.
    b.port->feed(Wire(0xC2, {0x02, 0x00}, true));
    EXPECT_EQ(b.main().Rx.CrcMode, 1);
    b.port->feed(Wire(0x60, {8, 6, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F}, true));
    EXPECT_EQ(b.main().Rx.CrcMode, 1);
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);
}
