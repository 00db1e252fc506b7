// The position and time entry dialog against the receiver simulator over a real pseudo-terminal:
// a position sent comes back in the answer grid, with the typed time of day, in both languages.
#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <cstdint>
#include <vector>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/Packet32_89.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

using Program = test::ProgramOnPty;

constexpr uint8_t kPositionEntry = 0x32;

// Picks the position entries out of everything the receiver has heard, in the order of arrival,
// since the program sends other requests as well. The result is a snapshot; call it again to see
// later requests.
std::vector<sim::Request> PositionRequests(const sim::Simulator& s) {
    std::vector<sim::Request> out;
    for (const auto& r : s.requests())
        if (r.id == kPositionEntry)
            out.push_back(r);
    return out;
}

// Puts title and value of rows 1 to 9 into one string each, so a single comparison covers both
// columns. A row with both cells empty gives just "|".
QStringList Rows(const StringGrid& g) {
    QStringList l;
    for (int row = 1; row <= 9; ++row)
        l << g.Cell(0, row) + "|" + g.Cell(1, row);
    return l;
}

} // namespace

TEST(PositionEntryPty, APositionSentComesBackInTheAnswerGridWithTheTypedTimeOfDay) {
    // In positionOnly the last five rows lose their titles as well as their values. The blanks in
    // the coordinates and before positive speeds are part of the text and have to match.
    const struct {
        int lang;
        QStringList full, positionOnly;
    } cases[] = {
        {1,
         {"Latitude| 55°45.50000N   ", "Longitude| 37°36.25000W   ", "Height|150.000",
          "rms, m|2.50", "Time|13:45:30", "№ Week|1200", "Lat.speed| 1.500", "Long.speed|-2.500",
          "Height speed| 0.250"},
         {"Latitude| 55°45.50000N   ", "Longitude| 37°36.25000W   ", "Height|150.000",
          "rms, m|2.50", "|", "|", "|", "|", "|"}},
        {0,
         QStringList({"Широта| 55°45.50000N   ", "Долгота| 37°36.25000W   ", "Высота|150.000",
                      "СКО, м|2.50", "Время|13:45:30", "№ недели|1200", "Скор. по шир| 1.500",
                      "Скор. по долг|-2.500", "Скор. по выс| 0.250"}),
         QStringList({"Широта| 55°45.50000N   ", "Долгота| 37°36.25000W   ", "Высота|150.000",
                      "СКО, м|2.50", "|", "|", "|", "|", "|"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang ? "English" : "Russian");
        sim::Options options;
        options.tick = 200ms;
        options.moving = false;
        sim::Simulator receiver(options);
        ASSERT_TRUE(receiver.start()) << receiver.error();
        Program p(receiver.portPath(), c.lang);
        p.main().Button_OpenClick();
        ASSERT_TRUE(p.main().LinkRunning()) << "the port did not open";
        // An open port is not enough: the simulator must have seen the client before a position is
        // sent.
        ASSERT_TRUE(WaitUntil([&] { return receiver.clientConnected(); }, 2000));

        test::Board::Tick(p.main().CheckListBox2, 15, true);
        Packet32_89Form* d = p.forms->Packet32_89;
        ASSERT_TRUE(d->isVisible());
        // The grid stays hidden until there is an answer to show.
        EXPECT_FALSE(d->StringGrid1->isVisible());
        d->MaskEdit1->setText("55");
        d->MaskEdit2->setText("45.5");
        d->MaskEdit3->setText("37");
        d->MaskEdit4->setText("36.25");
        // Selects the western side, which is why the longitude is expected with W although the
        // degrees are typed without a sign.
        d->RadioButton4->setChecked(true);
        d->MaskEdit5->setText("150");
        d->MaskEdit6->setText("2.5");
        d->CheckBox1->click();
        d->CheckBox2->click();
        // Wednesday of week 1200.
        d->MaskEdit7->setText("13");
        d->MaskEdit8->setText("45");
        d->MaskEdit9->setText("30");
        // 24 August 2022 lies in GPS week 2224, and the grid shows it less one rollover of 1024:
        // 2224 - 1024 = 1200.
        d->EditDate1->setText("24");
        d->EditDate2->setText("08");
        d->MaskEdit10->setText("2022");
        d->MaskEdit11->setText("1.5");
        d->MaskEdit12->setText("-2.5");
        d->MaskEdit13->setText("0.25");
        d->Button1->click();
        // Compares the whole grid on each poll, so a half-filled one does not pass. The typed 45.5
        // minutes come back with five decimals, the height with three and the rms with two.
        EXPECT_TRUE(WaitUntil([&] { return Rows(*d->StringGrid1) == c.full; }, 2000))
            << Rows(*d->StringGrid1).join(" ; ").toStdString();
        EXPECT_TRUE(d->StringGrid1->isVisible());
        // Exactly one request per press; the ASSERT also guards the indexing on the next line.
        ASSERT_EQ(PositionRequests(receiver).size(), 1u);
        EXPECT_EQ(PositionRequests(receiver)[0].data.size(), 64u);

        // Without the time: the rows of the time and the velocity are emptied.
        d->CheckBox1->click();
        // Only the first box has been clicked again. The second is still ticked, yet the velocity
        // goes together with the time.
        d->Button1->click();
        EXPECT_TRUE(WaitUntil([&] { return Rows(*d->StringGrid1) == c.positionOnly; }, 2000))
            << Rows(*d->StringGrid1).join(" ; ").toStdString();
        ASSERT_EQ(PositionRequests(receiver).size(), 2u);
        // The request is 36 bytes shorter than the first one, 64 - 28, so the time and velocity
        // are left out and not sent as zeros.
        EXPECT_EQ(PositionRequests(receiver)[1].data.size(), 28u);

        EXPECT_EQ(p.main().ReceptionErrors(), 0u);
        EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
        d->close();
        // Closing the dialog must clear the tick of the row that opened it.
        EXPECT_FALSE(p.main().CheckListBox2->Checked(15));
        // The program's side is stopped before the simulator, so the link never runs against a
        // receiver that has gone. The next language then starts with a new pair.
        p.main().StopLink();
        receiver.stop();
    }
}
