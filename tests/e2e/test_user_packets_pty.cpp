// The user packets against the receiver simulator over a real pseudo-terminal: a packet defined
// in the editor goes out when it is ticked, and the simulator's answer shows field by field in
// the answer window.
#include <gtest/gtest.h>

#include <chrono>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/DialogFixture.h"
#include "sim/Simulator.h"
#include "transfer/UserPacket.h"
#include "transfer/UserPacketOtvet.h"
#include "ui/CheckList.h"
#include "ui/LabeledEdit.h"
#include "ui/StringGrid.h"

using namespace zc;
using namespace std::chrono_literals;

// The definition made in the editor drives both directions: its left half gives the bytes of
// request A5, its right half tells how to split answer C5 into fields. The simulator's canned
// answer is set before the program starts, and the request is compared byte by byte at the end.
TEST(UserPacketsPty, ADefinedPacketIsAnsweredAndTheAnswerShownFieldByField) {
    sim::Options options;
    options.tick = 200ms;
    options.moving = false;
    sim::Simulator receiver(options);
    ASSERT_TRUE(receiver.start()) << receiver.error();
    // INT8U 7, INT16S -300, FP32 2.5.
    receiver.setUserPacketAnswer(0xA5, 0xC5, {0x07, 0xD4, 0xFE, 0x00, 0x00, 0x20, 0x40});
    test::ProgramOnPty p(receiver.portPath());
    p.main().Button_OpenClick();
    ASSERT_TRUE(p.main().LinkRunning()) << "the port did not open";
    ASSERT_TRUE(WaitUntil([&] { return receiver.clientConnected(); }, 2000));

    p.main().CheckBox7->setChecked(true);
    UserPacketForm* d = p.forms->UserPacket;
    ASSERT_TRUE(d->isVisible());
    // Set before the packet is entered, so that the configuration file belongs to this run's own
    // directory.
    d->ConfigPath = p.dir.filePath("userpack.cfg");
    d->CheckBox1->setChecked(true);
    d->LabeledEdit1->setText("Probe");
    d->LabeledEdit2->setText("A5");
    // The count matches the two rows filled below. Row 0 of the grid holds titles, so the fields
    // begin at row 1.
    d->LabeledEdit3->setText("2");
    d->StringGrid1->SetCell(1, 1, "INT8U");
    d->StringGrid1->SetCell(2, 1, "9");
    d->StringGrid1->SetCell(1, 2, "FP64");
    d->StringGrid1->SetCell(2, 2, "0.5");
    d->CheckBox2->setChecked(true);
    d->LabeledEdit4->setText("C5");
    d->LabeledEdit5->setText("3");
    // Three types for the count of 3 above, written to rows 1 to 3 of the answer's grid.
    for (int r = 1; const char* t : {"INT8U", "INT16S", "FP32"})
        d->StringGrid2->SetCell(1, r++, t);
    d->BitBtn3->click();
    ASSERT_EQ(d->CheckListBox1->count(), 1);

    // Drops what the connection's start has sent, so that the check for A5 below sees only
    // requests made after the tick.
    receiver.clearRequests();
    test::Board::Tick(d->CheckListBox1, 0, true);
    UserPacketOtvetForm* w = p.forms->UserPacketOtvet;
    // Row 3 is the last field of the answer; once it has text, the two rows before it are compared
    // without further waiting.
    ASSERT_TRUE(WaitUntil([&] { return w->StringGrid1->Cell(1, 3) != ""; }, 3000));
    EXPECT_EQ(w->windowTitle(), "Probe");
    const QStringList titles = {w->StringGrid1->Cell(0, 1), w->StringGrid1->Cell(0, 2),
                                w->StringGrid1->Cell(0, 3)};
    EXPECT_EQ(titles, QStringList({"1:  INT8U", "2:  INT16S", "3:  FP32"}));
    const QStringList values = {w->StringGrid1->Cell(1, 1), w->StringGrid1->Cell(1, 2),
                                w->StringGrid1->Cell(1, 3)};
    // The bytes are little-endian: D4 FE is 0xFED4, or 65236 - 65536 = -300, and 00 00 20 40 is
    // 0x40200000, or 2.5. The space before the FP32 value is part of the expected text.
    EXPECT_EQ(values, QStringList({"7", "-300", " 2.500000000"}));

    // INT8U 9 is the byte 09; FP64 0.5 is 0x3FE0000000000000, sent low byte first as six zeros,
    // E0, 3F. Each A5 request overwrites the flag, so the last one decides.
    bool heard = false;
    for (const sim::Request& r : receiver.requests())
        if (r.id == 0xA5)
            heard = r.data == std::vector<uint8_t>({0x09, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F});
    EXPECT_TRUE(heard);
    // The test does not clear the tick itself: the program has to take it back, and this may come
    // after the answer is shown.
    EXPECT_TRUE(WaitUntil([&] { return !d->CheckListBox1->Checked(0); }, 2000));
    EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(receiver.rejectedRequests(), 0u);
}
