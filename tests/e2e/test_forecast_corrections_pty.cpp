// The GDOP forecast, the time scale dialog and the differential corrections window against the
// receiver simulator over a real pseudo-terminal: a forecast fills the grid; a time-reference
// and a port setting come back in 0x73 and 0x55; in service mode the corrections window opens
// from the dialog's box and fills once the generation is on; Stop closes it with the dialog.
#include <gtest/gtest.h>

#include <chrono>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "core/MainLayout.h"
#include "dialogs/Packet1C1D_730F_55.h"
#include "dialogs/PacketB1_C1.h"
#include "service/Packet9A.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

TEST(ForecastCorrectionsEndToEnd, ForecastSettingsAndCorrectionsReachTheirWindows) {
    for (int lang : {1, 0}) {
        SCOPED_TRACE(lang ? "EN" : "RU");
        const bool english = lang == 1;
        sim::Options options;
        options.tick = 100ms;
        options.moving = false;
        sim::Simulator receiver(options);
        ASSERT_TRUE(receiver.start()) << receiver.error();
        test::ProgramOnPty p(receiver.portPath(), lang, 1, "-S");
        p.main().Button_OpenClick();
        ASSERT_TRUE(p.main().LinkRunning());
        ASSERT_TRUE(WaitUntil([&] { return !p.cell(7, 2).isEmpty(); }, 3000));

        // The forecast: the simulator's three intervals from the requested GDOP on.
        PacketB1_C1Form& forecast = *p.forms->PacketB1_C1;
        p.main().CheckBox[11]->setChecked(true);
        ASSERT_TRUE(forecast.isVisible());
        forecast.LabeledEdit5->setText("1.5");
        forecast.Button1Click();
        EXPECT_TRUE(WaitUntil(
            [&] { return forecast.StringGrid1->isVisible() && forecast.StringGrid1->rowCount() == 4; },
            3000));
        EXPECT_EQ(forecast.StringGrid1->Cell(1, 1), "1.500");
        EXPECT_EQ(forecast.StringGrid1->Cell(1, 3), "2.500");
        p.main().CheckBox[11]->setChecked(false);

        // The time reference and the corrections' port.
        Packet1C1D_730F_55Form& d = *p.forms->Packet1C1D_730F_55;
        p.main().CheckListBox2->item(DialogRequestRows[26].ListIndex)->setCheckState(Qt::Checked);
        ASSERT_TRUE(d.isVisible());
        d.ComboBox_Coord->setCurrentIndex(1);
        d.BitBtn_TRSetClick();
        const QString fixed = english ? "Fix position mode" : QString::fromUtf8("Известные коорд.");
        EXPECT_TRUE(WaitUntil([&] { return d.StringGrid_73->Cell(1, 0) == fixed; }, 3000))
            << d.StringGrid_73->Cell(1, 0).toStdString();
        EXPECT_EQ(d.StringGrid_73->Cell(1, 2), "20");
        d.ComboBox_DC->setCurrentIndex(0);
        d.ComboBox_DCChange();
        d.ComboBox_Com->setCurrentIndex(1);
        d.ComboBox_Rate->setCurrentIndex(9);
        d.BitBtn_DCSetClick();
        EXPECT_TRUE(WaitUntil([&] { return d.StringGrid_55->Cell(1, 1) == "115200"; }, 3000));
        EXPECT_EQ(d.StringGrid_55->Cell(1, 0), "COM2");

        // The corrections window fills once the generation is on.
        Packet9AForm& w = *p.forms->Packet9A;
        d.CheckBox1->setChecked(true);
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.StringGrid1->Cell(1, 1), "");
        d.ComboBox_DC->setCurrentIndex(1);
        d.ComboBox_DCChange();
        d.ComboBox_On_Off->setCurrentIndex(0);
        d.BitBtn_DCSetClick();
        const QString on = english ? "on" : QString::fromUtf8("включены");
        EXPECT_TRUE(WaitUntil([&] { return d.StringGrid_55->Cell(1, 2) == on; }, 3000));
        EXPECT_TRUE(WaitUntil(
            [&] { return w.StringGrid1->Cell(1, 1) == "GPS" && !w.LabeledEdit2->text().isEmpty(); },
            3000));
        EXPECT_EQ(w.LabeledEdit2->text(), "10:00:00"); // the simulator's Wednesday 10:00
        EXPECT_EQ(w.LabeledEdit1->text(), "13:00:00");
        EXPECT_EQ(w.StringGrid1->Cell(1, 3), "GLN");

        // Stop closes the window together with the dialog.
        p.main().Button_OpenClick();
        EXPECT_TRUE(WaitUntil([&] { return !p.main().LinkRunning(); }, 3000));
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(d.CheckBox1->isChecked());
        EXPECT_EQ(p.main().ReceptionErrors(), 0u);
        EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
    }
}
