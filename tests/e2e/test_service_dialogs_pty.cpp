// The service dialogs against the receiver simulator over a real pseudo-terminal, in service
// mode: each dialog opened from its box sends its request and shows the simulator's answer, and
// the main window's VT code and L2 mode indicators follow the receiver.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>

#include <chrono>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/DialogFixture.h"
#include "service/Packet16_56.h"
#include "service/Packet9c_9d.h"
#include "service/PacketD0.h"
#include "service/PacketD1B4_C4.h"
#include "service/PacketD3_E3.h"
#include "service/PacketD6_E6.h"
#include "service/PacketDD_ED.h"
#include "service/PacketEA_DA.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

constexpr int kWait = 3000;

// The data of the last request of this id that the receiver heard.
std::optional<std::vector<uint8_t>> LastRequest(const sim::Simulator& r, uint8_t id) {
    std::optional<std::vector<uint8_t>> last;
    for (const sim::Request& q : r.requests())
        if (q.id == id)
            last = q.data;
    return last;
}

} // namespace

TEST(ServiceDialogsPty, EachDialogSendsItsRequestAndShowsTheAnswer) {
    sim::Options options;
    options.tick = 100ms;
    options.moving = false;
    sim::Simulator receiver(options);
    ASSERT_TRUE(receiver.start()) << receiver.error();
    test::ProgramOnPty p(receiver.portPath(), 0, 1, "-S");
    p.main().Button_OpenClick();
    ASSERT_TRUE(p.main().LinkRunning()) << "the port did not open";
    ASSERT_TRUE(WaitUntil([&] { return receiver.clientConnected(); }, kWait));
    FormRegistry& f = *p.forms;
    auto& box = p.main().CheckBox;

    // Analog part: both queries at opening, then the antenna set and a switch.
    box[2]->setChecked(true);
    auto& analog = *f.PacketD1B4_C4;
    ASSERT_TRUE(WaitUntil([&] { return analog.Edit1->text() == "Антенна 1"; }, kWait));
    EXPECT_TRUE(WaitUntil([&] { return analog.RadioButton1->isChecked(); }, kWait));
    EXPECT_TRUE(analog.GroupBox3->isVisible());
    analog.RadioButton12->click();
    EXPECT_TRUE(WaitUntil([&] { return analog.Edit1->text() == "Антенна 2"; }, kWait));
    EXPECT_EQ(receiver.service().antenna, 1);
    analog.RadioButton8->click();
    EXPECT_TRUE(WaitUntil([&] { return LastRequest(receiver, 0xD1).has_value(); }, kWait));
    EXPECT_EQ(LastRequest(receiver, 0xD1), std::vector<uint8_t>({0, 1, 0, 1}));
    box[2]->setChecked(false);

    // ADC: the first answer starts the periodic output; a long answer shows the extension.
    box[3]->setChecked(true);
    auto& adc = *f.PacketD3_E3;
    ASSERT_TRUE(WaitUntil([&] { return adc.StringGrid1->Cell(1, 1) == "1200"; }, kWait));
    EXPECT_EQ(adc.StringGrid1->Cell(1, 9), "250");
    EXPECT_TRUE(adc.CheckBox1->isChecked());
    EXPECT_TRUE(WaitUntil([&] { return receiver.outputPeriod(0xD3) == 1; }, kWait));
    sim::ServiceState s = receiver.service();
    s.adcLongForm = true;
    receiver.setService(s);
    EXPECT_TRUE(WaitUntil([&] { return adc.StringGrid2->isVisible(); }, kWait));
    EXPECT_EQ(adc.StringGrid2->Cell(1, 0), "-120");
    box[3]->setChecked(false);
    EXPECT_TRUE(WaitUntil([&] { return receiver.outputPeriod(0xD3) == 0; }, kWait));

    // VT code: a set code comes back and shows the indicator; switching off hides it.
    box[4]->setChecked(true);
    auto& vt = *f.Packet16_56;
    vt.LabeledEdit1->setText("5");
    vt.LabeledEdit3->setText("1A2B");
    vt.Button1->click();
    ASSERT_TRUE(WaitUntil([&] { return vt.LabeledEdit4->text() == "1A2B"; }, kWait));
    EXPECT_EQ(vt.LabeledEdit2->text(), "5");
    EXPECT_TRUE(p.main().Image1->isVisible());
    vt.Button2->click();
    EXPECT_TRUE(WaitUntil([&] { return vt.LabeledEdit2->text() == "33"; }, kWait));
    EXPECT_FALSE(p.main().Image1->isVisible());
    box[4]->setChecked(false);

    // GLONASS L2 mode.
    box[5]->setChecked(true);
    auto& l2 = *f.PacketD6_E6;
    ASSERT_TRUE(WaitUntil([&] { return l2.LabeledEdit1->text() == "Выключен"; }, kWait));
    EXPECT_FALSE(p.main().Image2->isVisible());
    l2.RadioButton1->click();
    EXPECT_TRUE(WaitUntil([&] { return l2.LabeledEdit1->text() == "Включен"; }, kWait));
    EXPECT_TRUE(p.main().Image2->isVisible());
    EXPECT_TRUE(receiver.l2Mode());
    box[5]->setChecked(false);

    // Calibration: the result at opening; a started calibration locks the dialog until the
    // receiver reports its value.
    box[9]->setChecked(true);
    auto& cal = *f.Packet9c_9d;
    ASSERT_TRUE(WaitUntil([&] { return cal.eRes->text() == "-25"; }, kWait));
    cal.bStartCal->click();
    ASSERT_TRUE(WaitUntil([&] { return cal.eRes->text() == "?????"; }, kWait));
    EXPECT_FALSE(cal.bReqRes->isEnabled());
    EXPECT_TRUE(WaitUntil([&] { return cal.eRes->text() == "-25"; }, kWait));
    EXPECT_TRUE(cal.bReqRes->isEnabled());
    cal.cbUserSet->setChecked(true);
    cal.eSetRes->setText("300");
    cal.bSetRes->click();
    EXPECT_TRUE(WaitUntil([&] { return cal.eRes->text() == "300"; }, kWait));
    box[9]->setChecked(false);

    // GPIO: the query and a set line.
    box[10]->setChecked(true);
    auto& gpio = *f.PacketEA_DA;
    gpio.Button2->click();
    ASSERT_TRUE(WaitUntil([&] { return gpio.StringGrid1->Cell(1, 1) == "O"; }, kWait));
    EXPECT_EQ(gpio.StringGrid1->Cell(32, 2), "1");
    gpio.ComboBox1->setCurrentIndex(5);
    gpio.RadioGroup1->SetItemIndex(1);
    gpio.RadioGroup2->SetItemIndex(1);
    gpio.Button1->click();
    EXPECT_TRUE(WaitUntil([&] { return gpio.StringGrid1->Cell(27, 2) == "1"; }, kWait));
    EXPECT_EQ(gpio.StringGrid1->Cell(27, 1), "O");
    box[10]->setChecked(false);

    // Harmonics detector: on, forced output, and off when it closes.
    box[12]->setChecked(true);
    auto& dd = *f.PacketDD_ED;
    dd.RadioGroup1->SetItemIndex(1);
    dd.RadioGroup1Click();
    dd.Button2->click();
    ASSERT_TRUE(WaitUntil([&] { return dd.Edit7->text() == "Вкл"; }, kWait));
    EXPECT_TRUE(dd.GroupBox5->isVisible());
    EXPECT_TRUE(receiver.service().detectorOn);
    dd.Button1->click();
    EXPECT_TRUE(WaitUntil([&] { return test::Lines(dd.Memo1).size() == 10; }, kWait));
    EXPECT_EQ(test::Lines(dd.Memo1).value(0), "Sys: GLN, Time,s: 01:02:05");
    box[12]->setChecked(false);
    EXPECT_TRUE(WaitUntil([&] { return !receiver.service().detectorOn; }, kWait));

    // Signal simulator: recorded, not answered.
    box[1]->setChecked(true);
    f.PacketD0->Button1->click();
    EXPECT_TRUE(WaitUntil([&] { return LastRequest(receiver, 0xD0).has_value(); }, kWait));
    EXPECT_EQ(LastRequest(receiver, 0xD0)->size(), 18u);
    box[1]->setChecked(false);

    EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(p.main().ReceptionErrors(), 0u);
    EXPECT_EQ(receiver.rejectedRequests(), 0u);
}
