// The satellites dialogs against the receiver simulator over a real pseudo-terminal, in both
// languages: the sky in the grid and on the plot, the satellites in use with the status window's
// text, the statistics started and cancelled, and the GF and SCO and atmospheric corrections
// answers that keep arriving after their dialogs close.
#include <gtest/gtest.h>

#include <QTextEdit>

#include <chrono>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "core/Status.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/Packet24_52.h"
#include "dialogs/Packet24_52_ris.h"
#include "dialogs/Packet30_44.h"
#include "dialogs/Packet31_61.h"
#include "dialogs/Packet35_93.h"
#include "dialogs/Packet5C_5D.h"
#include "platform/Clipboard.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

TEST(SatellitesPty, DialogsShowTheReceiversSatellites) {
    std::vector<QImage> copies;
    SetClipboardSinkForTests([&](const QImage& image) {
        copies.push_back(image);
        return true;
    });
    // The real clipboard comes back however the test ends.
    struct RestoreClipboard {
        ~RestoreClipboard() { SetClipboardSinkForTests({}); }
    } restore;
    for (int lang : {1, 0}) {
        SCOPED_TRACE(lang ? "English" : "Russian");
        sim::Options options;
        options.tick = 100ms;
        options.moving = false;
        sim::Simulator receiver(options);
        ASSERT_TRUE(receiver.start()) << receiver.error();
        test::ProgramOnPty p(receiver.portPath(), lang);
        p.main().Button_OpenClick();
        ASSERT_TRUE(p.main().LinkRunning()) << "the port did not open";
        ASSERT_TRUE(WaitUntil([&] { return !p.main().ProbeRunning(); }, 2000));
        CheckList* list = p.main().CheckListBox2;
        const sim::Satellites sky = receiver.satellites();

        // In view: the grid lists the sky, the plot draws it, the periodic answers tick the box.
        Packet24_52Form* view = p.forms->Packet24_52;
        test::Board::Tick(list, 12, true);
        ASSERT_TRUE(view->isVisible());
        ASSERT_TRUE(WaitUntil([&] { return view->StringGrid1->isVisible(); }, 2000));
        EXPECT_EQ(view->StringGrid1->rowCount(), int(sky.sky.size()) + 1);
        EXPECT_EQ(view->StringGrid1->Cell(1, 3), "GLN");
        EXPECT_EQ(view->StringGrid1->Cell(2, 3), "7/-7");
        EXPECT_EQ(view->StringGrid1->Cell(2, 1), "5/A");
        EXPECT_EQ(view->StringGrid1->Cell(1, 7), "3");
        EXPECT_EQ(view->StringGrid1->Cell(5, 4), "0");
        ASSERT_TRUE(WaitUntil([&] { return view->CheckBox2->isChecked(); }, 2000));
        view->CheckBox_ris->click();
        Packet24_52Form_ris* plot = p.forms->Packet24_52_ris;
        EXPECT_TRUE(plot->isVisible());
        EXPECT_EQ(plot->Shape4->BrushColor(), QColor(240, 97, 11));
        EXPECT_EQ(plot->SkyPlotRecords[2].letter, 0xF9);
        view->CloseForm();
        ASSERT_TRUE(WaitUntil([&] { return receiver.outputPeriod(0x24) == 0; }, 2000));
        EXPECT_FALSE(plot->isVisible());
        EXPECT_FALSE(copies.empty());

        // In use: the masks, the excluded satellites and the status window's lines.
        Packet35_93Form* inUse = p.forms->Packet35_93;
        test::Board::Tick(list, 23, true);
        ASSERT_TRUE(
            WaitUntil([&] { return inUse->StringGrid_SV93->Cell(1, 0) == "0x00000211"; }, 2000));
        EXPECT_EQ(inUse->StringGrid_SV93->Cell(1, 1), "5 12 ");
        EXPECT_EQ(inUse->StringGrid_SV93->Cell(1, 2), "7 ");
        EXPECT_EQ(inUse->StringGrid_SV93->Cell(1, 3), "1 ");
        EXPECT_EQ(inUse->StringGrid_Out->columnCount(), 3);
        EXPECT_EQ(inUse->StringGrid_Out->Cell(2, 1), "-112.50");
        inUse->StringGrid_SV93->setCurrentCell(0, 1);
        StatusForm* status = p.forms->Status;
        EXPECT_TRUE(status->isVisible());
        const QStringList lines = status->RichEdit_Stat->toPlainText().split('\n');
        ASSERT_EQ(lines.size(), 18);
        EXPECT_TRUE(lines[5].startsWith(" 04   =  1")) << lines[5].toStdString();
        inUse->CloseForm();
        EXPECT_FALSE(status->isVisible());
        EXPECT_GT(receiver.outputPeriod(0x35), 0u); // left running

        // Statistics: started by the inquiry, stopped by Cancel.
        Packet30_44Form* stats = p.forms->Packet30_44;
        test::Board::Tick(list, 24, true);
        stats->CheckBox_stat->click();
        stats->BitBtn_Zapros->click();
        ASSERT_TRUE(WaitUntil([&] { return stats->StringGrid30_44->Cell(1, 3) == "3600"; }, 2000));
        EXPECT_EQ(stats->StringGrid30_44->Cell(1, 4), QString("55") + QChar(0x00B0) + "45.09950");
        stats->BitBtn_Otmena->click();
        ASSERT_TRUE(WaitUntil([&] { return receiver.outputPeriod(0x30) == 0; }, 2000));
        const size_t answers = receiver.framesSent(0x44);
        QTest::qWait(350); // three ticks
        EXPECT_EQ(receiver.framesSent(0x44), answers);
        stats->CloseForm();

        // GF and SCO and the corrections: their answers keep coming after the dialogs close.
        Packet31_61Form* quality = p.forms->Packet31_61;
        Packet5C_5DForm* atmo = p.forms->Packet5C_5D;
        test::Board::Tick(list, 25, true);
        test::Board::Tick(list, 22, true);
        ASSERT_TRUE(
            WaitUntil([&] { return quality->StringGrid31_61->Cell(1, 1) == " 0.9"; }, 2000));
        ASSERT_TRUE(WaitUntil([&] { return atmo->sgAtmo->rowCount() == 4; }, 2000));
        EXPECT_EQ(atmo->sgAtmo->Cell(1, 2), lang ? "GLN" : "ГЛН");
        EXPECT_EQ(atmo->sgAtmo->Cell(5, 1), "    5.77");
        quality->CloseForm();
        atmo->CloseForm();
        quality->StringGrid31_61->SetCell(1, 1, "");
        atmo->sgAtmo->SetCell(3, 1, "");
        ASSERT_TRUE(
            WaitUntil([&] { return quality->StringGrid31_61->Cell(1, 1) == " 0.9"; }, 2000));
        ASSERT_TRUE(WaitUntil([&] { return atmo->sgAtmo->Cell(3, 1) == "    2.41"; }, 2000));
        EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join("; ").toStdString();
        EXPECT_EQ(p.main().ReceptionErrors(), 0u);
    }
}
