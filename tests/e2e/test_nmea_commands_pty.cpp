// The NMEA command dialogs against the receiver simulator over a real pseudo-terminal, in NMEA
// and service mode: each dialog opened from its opener sends its sentence, and the correction
// receiver's answers fill the answer controls; in BINR the PKI control form gets its 0xE8.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <string>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/DialogFixture.h"
#include "nmea/PKI_Control.h"
#include "nmea/ProfferCRMSS.h"
#include "nmea/ProfferMSK.h"
#include "nmea/ProfferPKON1.h"
#include "nmea/ProfferPORZC.h"
#include "nmea/ProfferPORZP_M.h"
#include "nmea/ProfferPORZP_S.h"
#include "nmea/ProfferPORZP_T.h"
#include "nmea/ProfferProizvol.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

// Looks for an exact match, without the leading $ or the checksum, among the sentences the
// simulator has recorded. It searches the whole record, so a sentence sent earlier would match
// too; each text looked for should be sent only once. The local copy makes begin and end belong to
// the same vector.
bool Heard(const sim::Simulator& s, const std::string& body) {
    const std::vector<std::string> heard = s.nmeaReceived();
    return std::find(heard.begin(), heard.end(), body) != heard.end();
}

// Reads rows 1 to rows of one column, leaving out row 0. Empty cells stay in the list as empty
// strings, so the result has one entry for each row asked for.
QStringList Column(const StringGrid& g, int c, int rows) {
    QStringList l;
    for (int r = 1; r <= rows; ++r)
        l << g.Cell(c, r);
    return l;
}

} // namespace

TEST(NmeaCommandsPty, EachDialogSendsItsSentenceAndTheAnswersFillItsControls) {
    sim::Options o;
    o.protocol = sim::Protocol::Nmea;
    o.tick = 100ms;
    o.moving = false;
    sim::Simulator receiver(o);
    sim::CorrectionReceiver beacon;
    // The fields stand in the order in which the status grid shows them, from top to bottom in a
    // channel's column.
    beacon.channels = {{55, 21, "283.5", 100, 1}, {40, 12, "287.0", 200, 2}};
    receiver.setCorrectionReceiver(beacon);
    ASSERT_TRUE(receiver.start()) << receiver.error();
    // The 0 goes with Protocol::Nmea above, as the 1 in the BINR test goes with the simulator's
    // default; both ends must use the same protocol.
    test::ProgramOnPty p(receiver.portPath(), 1, 0, "-S");
    ComPortModuleForm& m = p.main();
    FormRegistry& f = *p.forms;
    m.Button_OpenClick();
    ASSERT_TRUE(m.LinkRunning()) << "the port did not open";
    // Nothing is sent until the simulator has seen its client, so the first sentence cannot be
    // missed.
    ASSERT_TRUE(WaitUntil([&] { return receiver.clientConnected(); }, 2000));

    // Receiver settings and the free sentence, from the list's rows.
    test::Board::Tick(m.CheckListBox1, 1, true);
    ASSERT_TRUE(f.ProfferPKON1->isVisible());
    f.ProfferPKON1->Button1->click();
    EXPECT_TRUE(WaitUntil([&] { return Heard(receiver, "PKON1,0,00,,,0000,A"); }, 2000));
    test::Board::Tick(m.CheckListBox1, 2, true);
    ASSERT_TRUE(f.ProfferProizvol->isVisible());
    f.ProfferProizvol->Button1->click();
    EXPECT_TRUE(WaitUntil([&] { return Heard(receiver, "POGLN,,,,"); }, 2000));

    // Validity criteria: the answer group shows the values the receiver took.
    test::Board::Tick(m.CheckListBox1, 3, true);
    ProfferPORZCForm& criteria = *f.ProfferPORZC;
    ASSERT_TRUE(criteria.isVisible());
    // The group is hidden until an answer comes, which makes its appearance the signal that the
    // values below can be read.
    EXPECT_FALSE(criteria.GroupBox2->isVisible());
    criteria.LabeledEdit1->setText("150");
    criteria.Button1->click();
    EXPECT_TRUE(WaitUntil([&] { return criteria.GroupBox2->isVisible(); }, 2000));
    EXPECT_EQ(criteria.LabeledEdit8->text(), "150");
    EXPECT_EQ(criteria.LabeledEdit11->text(), "4");

    // The test: its result and versions, then the channels' synchronisation.
    m.CheckBox[1]->setChecked(true);
    // Both windows are opened before the test is started, because one press of the button brings
    // answers for both of them.
    m.CheckBox[5]->setChecked(true);
    ASSERT_TRUE(f.ProfferPORZP_T->isVisible());
    ASSERT_TRUE(f.ProfferPORZP_S->isVisible());
    f.ProfferPORZP_T->Button1->click();
    const QStringList test = {"OK", "1.02", "2.10", "3.05"};
    EXPECT_TRUE(WaitUntil([&] { return Column(*f.ProfferPORZP_S->StringGrid1, 1, 4) ==
                                       QStringList({"1", "1", "0", "1"}); },
                          2000));
    // Needs no wait of its own: it relies on the result and versions arriving before the
    // synchronisation already awaited.
    EXPECT_EQ(Column(*f.ProfferPORZP_T->StringGrid1, 1, 4), test);

    // The mode the receiver was set to.
    m.CheckBox[4]->setChecked(true);
    ProfferPORZP_MForm& mode = *f.ProfferPORZP_M;
    ASSERT_TRUE(mode.isVisible());
    // Item 2 of the list comes back as the letter D, and the typed 4800 in a separate answer
    // field.
    mode.ComboBox1->setCurrentIndex(2);
    mode.LabeledEdit9->setText("4800");
    mode.Button1->click();
    EXPECT_TRUE(WaitUntil([&] { return mode.LabeledEdit5->text() == "D"; }, 2000));
    EXPECT_EQ(mode.LabeledEdit4->text(), "4800");

    // The beacon settings it took.
    m.CheckBox[2]->setChecked(true);
    ProfferMSKForm& msk = *f.ProfferMSK;
    ASSERT_TRUE(msk.isVisible());
    // 290.0 is neither of the channels' frequencies, so seeing it in the answer means it was taken
    // from this entry.
    msk.LabeledEdit6->setText("290.0");
    msk.ComboBox1->setCurrentIndex(1);
    msk.Button1->click();
    EXPECT_TRUE(WaitUntil([&] { return msk.LabeledEdit1->text() == "290.0"; }, 2000));
    EXPECT_EQ(msk.LabeledEdit2->text(), "M");
    EXPECT_EQ(msk.LabeledEdit7->text(), "1");

    // Channel status: each channel in its column; a later status of channel 1 changes column 1
    // only.
    m.CheckBox[3]->setChecked(true);
    StringGrid& status = *f.ProfferCRMSS->StringGrid1;
    ASSERT_TRUE(f.ProfferCRMSS->isVisible());
    const QStringList one = {"55", "21", "283.5", "100", "1"};
    const QStringList two = {"40", "12", "287.0", "200", "2"};
    EXPECT_TRUE(WaitUntil([&] { return Column(status, 1, 5) == one; }, 2000));
    EXPECT_TRUE(WaitUntil([&] { return Column(status, 2, 5) == two; }, 2000));
    // Channel 2 is dropped from the list and channel 1 gets new first and second values. The
    // changed structure has to be handed to the simulator again.
    beacon.channels = {{60, 25, "283.5", 100, 1}};
    receiver.setCorrectionReceiver(beacon);
    const QStringList later = {"60", "25", "283.5", "100", "1"};
    EXPECT_TRUE(WaitUntil([&] { return Column(status, 1, 5) == later; }, 2000));
    // Read only after column 1 has changed, so the new status has been handled by then. Column 2
    // keeps its last values though its channel is no longer reported, and column 3 never had any.
    EXPECT_EQ(Column(status, 2, 5), two);
    EXPECT_EQ(Column(status, 3, 5), QStringList({"", "", "", "", ""}));

    EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
}

TEST(NmeaCommandsPty, ThePkiFormGetsTheReceiversStatusInBinr) {
    sim::Options o;
    o.tick = 200ms;
    o.moving = false;
    sim::Simulator receiver(o);
    sim::CorrectionReceiver c;
    // The number that has to appear at the end of the form's answer label.
    c.pkiStatus = 7;
    receiver.setCorrectionReceiver(c);
    ASSERT_TRUE(receiver.start()) << receiver.error();
    test::ProgramOnPty p(receiver.portPath(), 1, 1);
    p.main().Button_OpenClick();
    ASSERT_TRUE(p.main().LinkRunning()) << "the port did not open";
    ASSERT_TRUE(WaitUntil([&] { return receiver.clientConnected(); }, 2000));

    PKI_ControlForm& d = *p.forms->PKI_Control;
    // The form is shown directly here, not through a box of the main window.
    d.ShowForm();
    d.Button1->click();
    EXPECT_TRUE(WaitUntil([&] { return d.Label6->text() == QString::fromUtf8("Ответ: 7"); }, 2000));
    // The whole sentence travels as the data of a 0xD8 request, from the $ to the line end. Its
    // checksum 52 is the XOR, in hex, of the characters between $ and *, so changing any field
    // here means working it out again.
    const std::string text = "$GPMSK,287.5,M,200,M,5,1*52\r\n";
    // Kept in a local so that the search and the end it is compared with use the same vector.
    const std::vector<sim::Request> heard = receiver.requests();
    EXPECT_NE(std::find(heard.begin(), heard.end(),
                        sim::Request{0xD8, std::vector<uint8_t>(text.begin(), text.end()), false}),
              heard.end());
    EXPECT_EQ(p.main().ReceptionErrors(), 0u);
    EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
}
