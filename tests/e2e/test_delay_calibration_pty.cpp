// The group-delay calibration dialog in service mode against the receiver simulator over a real
// pseudo-terminal: a full calibration fills tables 1 to 6 and the results file, a cyclic run of
// two starts the second calibration itself, and a table set is stored and asked back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

#include <chrono>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "service/Packeta0_a1Tab.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

// Joins a simulator and a program in service mode for each test, connects them, then ticks the
// main window's box for the dialog. The constructor uses EXPECT because a fatal assertion cannot
// be used there. The receiver is declared before the program, so it is built first and destroyed
// last. Tests click in the dialog, wait on shown texts, the grid or the receiver's state, and
// compare both ends; the program holds values a million times those on the wire.
struct Calibrating {
    Calibrating() : receiver(Options()) {
        EXPECT_TRUE(receiver.start()) << receiver.error();
        p = std::make_unique<test::ProgramOnPty>(receiver.portPath(), 0, 1, "-S");
        // The results file is looked for in this temporary directory, so it is set before a
        // calibration can start.
        p->main().Mode.StartDirectory = p->dir.path();
        p->main().Button_OpenClick();
        EXPECT_TRUE(p->main().LinkRunning()) << "the port did not open";
        EXPECT_TRUE(WaitUntil([&] { return receiver.clientConnected(); }, 2000));
        p->main().CheckBox[6]->setChecked(true);
        d = p->forms->Packeta0_a1Tab;
    }
    static sim::Options Options() {
        sim::Options o;
        o.tick = 50ms;
        o.moving = false;
        return o;
    }
    int Finished() const { return int(p->shownTexts().count("Калибровка закончена!!!")); }
    size_t Starts() const {
        size_t n = 0;
        // The comparison adds 1 or 0: an A0 request counts as a start if its data is the single
        // byte 01.
        for (const sim::Request& r : receiver.requests())
            n += r.id == 0xA0 && r.data == std::vector<uint8_t>{0x01};
        return n;
    }
    sim::Simulator receiver;
    std::unique_ptr<test::ProgramOnPty> p;
    Packeta0_a1TabForm* d = nullptr;
};

QString Shown(float wire) {
    char buf[32];
    // Narrowed to float before printing, like the values in the program's table; the double
    // product alone could round to another decimal.
    std::snprintf(buf, sizeof buf, "%4.1f", double(float(double(wire) * 1e6)));
    return buf;
}

} // namespace

TEST(DelayCalibrationPty, AFullCalibrationFillsTables1To6AndTheResultsFile) {
    Calibrating c;
    ASSERT_TRUE(c.d->isVisible());
    c.d->CheckBox3->setChecked(true);
    c.d->Button3->click();
    ASSERT_TRUE(WaitUntil([&] { return c.Finished() == 1; }, 5000))
        << c.p->shownTexts().join(" | ").toStdString() << " starts " << c.Starts() << " caption "
        << c.d->windowTitle().toStdString() << " A1 sent " << c.receiver.framesSent(0xA1);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const auto want = sim::calibratedTable(n, 1);
        // Table n sits at index n - 1, and its 22 values fill rows 1 to 22, so want[21] is in row
        // 22.
        EXPECT_EQ(c.d->Grid[n - 1]->Cell(1, 1), Shown(want[0]));
        EXPECT_EQ(c.d->Grid[n - 1]->Cell(1, 22), Shown(want[21]));
        EXPECT_EQ(c.p->main().Data.DelayTable[21][n - 1], float(double(want[21]) * 1e6));
    }
    EXPECT_TRUE(c.d->windowTitle().endsWith(" - Калибровка закончена."));
    QFile gdt(c.p->dir.filePath("gdt.txt"));
    ASSERT_TRUE(gdt.open(QIODevice::ReadOnly));
    EXPECT_EQ(gdt.size(), 1412);
    EXPECT_EQ(c.Starts(), 1u);
    EXPECT_EQ(c.p->shownTexts(), QStringList{"Калибровка закончена!!!"});
    EXPECT_EQ(c.p->main().ReceptionErrors(), 0u);
}

TEST(DelayCalibrationPty, ACyclicRunOfTwoStartsTheSecondCalibrationItself) {
    Calibrating c;
    c.d->CheckBox2->setChecked(true);
    c.d->LabeledEdit2->setText("2");
    c.d->Button3->click();
    ASSERT_TRUE(WaitUntil([&] { return c.Finished() == 2; }, 8000));
    EXPECT_EQ(c.p->main().Data.CalibrationCycle, 2);
    EXPECT_EQ(c.Starts(), 2u);
    // The table of run 2 is expected here, so the second run must have replaced the first one's
    // values.
    EXPECT_EQ(c.p->main().Data.DelayTable[0][0],
              float(double(sim::calibratedTable(1, 2)[0]) * 1e6));
    // No third run.
    QTest::qWait(600);
    // Both counts must still be two after another 600 ms of events.
    EXPECT_EQ(c.Finished(), 2);
    EXPECT_EQ(c.Starts(), 2u);
}

TEST(DelayCalibrationPty, ATableSetIsStoredAndAskedBack) {
    Calibrating c;
    auto& table = c.p->main().Data.DelayTable;
    // Table 7 is written straight into the program's data: row 0 gets 120.0 and row 21 gets 120 +
    // 0.5 * 21 = 130.5.
    for (int r = 0; r < 22; ++r)
        table[r][6] = 120.0f + 0.5f * float(r);
    c.d->SetButton[6]->click();
    // Watches the last of the 22 values, so the wait does not end on the first ones alone.
    ASSERT_TRUE(WaitUntil([&] { return c.receiver.delayCalibration().tables[6][21] != 0; }, 2000));
    EXPECT_EQ(c.receiver.delayCalibration().tables[6][21], float(130.5 * 1e-6));
    ASSERT_TRUE(WaitUntil([&] { return c.d->Grid[6]->Cell(1, 22) == "130.5"; }, 2000));

    for (int r = 0; r < 22; ++r)
        table[r][6] = 0;
    c.d->AskButton[6]->click();
    ASSERT_TRUE(WaitUntil([&] { return c.d->Grid[6]->Cell(1, 1) == "120.0"; }, 2000));
    EXPECT_EQ(c.d->Grid[6]->Cell(1, 22), "130.5");
    EXPECT_TRUE(c.p->shownTexts().isEmpty()) << c.p->shownTexts().join(" | ").toStdString();
    EXPECT_EQ(c.receiver.rejectedRequests(), 0u);
}
