// The periodic-output protocol of the dialogs: the rate checks, the answer rule that ticks the
// box, the single request, and what showing and closing send; the request bytes it sends through
// a template; and the position and velocity dialog, the first dialog built on it, in the program.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstring>

#include "DialogFixture.h"
#include "core/MainLayout.h"
#include "dialogs/DialogContext.h"
#include "dialogs/Packet27_88.h"
#include "platform/Messages.h"
#include "platform/Scheduler.h"
#include "ui/FormContext.h"
#include "ui/PeriodicRequest.h"

using zc::PeriodicClose;
using zc::PeriodicShow;
using zc::test::Board;
using zc::test::Bytes;

namespace {

// A request as the context was asked to send it: the id and -1 for Q, else the period.
struct Sent {
    int id;
    int period;
    bool operator==(const Sent&) const = default;
};

// Stands in for the program around a form: requests are recorded in order and not sent, and time
// moves only when a test advances the clock.
struct TestContext : zc::FormContext {
    double DisplayScale() const override { return 1.0; }
    bool English() const override { return english; }
    bool ProtocolIsNmea() const override { return false; }
    // The interface's method is const but hands out a scheduler that can be changed, hence the
    // cast on the member.
    zc::Scheduler* Sched() const override { return const_cast<zc::VirtualScheduler*>(&clock); }
    void UntickOpener(const zc::DialogOpener&) override {}
    void SendRequest(uint8_t id, std::optional<uint8_t> period) override {
        // A period of 0 is a real request, the one that stops the output, so a request without a
        // period needs a value outside 0 .. 255.
        sent.push_back({id, period ? int(*period) : -1});
    }
    bool english = true;
    zc::VirtualScheduler clock;
    std::vector<Sent> sent;
};

// A dialog of the catalogue without code of its own: a bare form of the entry's class name with
// the three controls and the flag. What it sends, the request id included, is the catalogue's.
struct PeriodicDialog {
    // The class name picks the catalogue entry, and with it the request id and what showing and
    // closing send. The options are the only part of the behaviour a test sets directly.
    explicit PeriodicDialog(const char* className = "Packet24_52Form", bool english = true,
                            zc::PeriodicOptions options = {}) {
        context.english = english;
        // The context has to be in place while the form is built and is removed right after. The
        // form's requests still reach this context later, which is what lets several of these
        // dialogs follow one another.
        zc::InstallFormContext(&context);
        form = std::make_unique<zc::Form>(className);
        zc::RemoveFormContext(&context);
        single = new QPushButton("Single Update", form.get());
        box = new QCheckBox("AutoUpdate", form.get());
        rate = new QLineEdit("1", form.get());
        // The request object works on this dialog's own flag: a single request sets it and an
        // answer clears it, and the tests read or preset it directly.
        periodic = new zc::PeriodicRequest(*form, SingleAnswerWanted, {single, box, rate}, options);
        id = form->Entry()->periodic.requestId;
        // SetMessages takes ownership of the recorder, so a plain pointer is kept beforehand to
        // read the messages shown.
        auto rec = std::make_unique<zc::RecordingMessages>();
        messages = rec.get();
        zc::SetMessages(std::move(rec));
    }
    // The periods sent (-1 for Q), each checked to carry the catalogue's request id.
    std::vector<int> Periods() const {
        std::vector<int> p;
        for (const Sent& s : context.sent) {
            EXPECT_EQ(s.id, id);
            p.push_back(s.period);
        }
        return p;
    }
    // Declared before the form: members are destroyed in reverse order, so the context outlives
    // the form that uses it.
    TestContext context;
    std::unique_ptr<zc::Form> form;
    QPushButton* single;
    QCheckBox* box;
    QLineEdit* rate;
    zc::PeriodicRequest* periodic;
    int id = 0;
    uint8_t SingleAnswerWanted = 0;
    zc::RecordingMessages* messages;
};

} // namespace

TEST(Periodic, RateTextIsCheckedWhenTheBoxIsTicked) {
    const char* const kRange[2] = {"Value range is 1 .. 255!", "Введите число от 1 до 255!"};
    const char* const kInteger[2] = {"Interger value is required!",
                                     "Введите целочисленный параметр!"};
    const char* const kTooLong[2] = {"'99999999999' is not a valid integer value",
                                     "'99999999999' is not a valid integer value"};
    // Only digits count as an integer, so a sign or a leading space fails. A rejected rate unticks
    // the box, and that untick sends the 0; the empty text and the failed conversion leave the box
    // ticked and send nothing. Leading zeros are accepted: 007 stays in the field and is sent as
    // 7.
    const struct {
        const char* text;
        const char* const* message; // English, Russian; null: no message
        zc::MsgIcon icon;
        const char* fieldAfter;
        bool boxAfter;
        std::vector<int> sent;
    } cases[] = {
        {"0", kRange, zc::MsgIcon::Warning, "1", false, {0}},
        {"256", kRange, zc::MsgIcon::Warning, "1", false, {0}},
        {"12a", kInteger, zc::MsgIcon::Warning, "12a", false, {0}},
        {"-5", kInteger, zc::MsgIcon::Warning, "-5", false, {0}},
        {" 5", kInteger, zc::MsgIcon::Warning, " 5", false, {0}},
        {"", kInteger, zc::MsgIcon::Warning, "", true, {}},
        // Digits beyond 32 bits fail the integer conversion: its message, nothing sent.
        {"99999999999", kTooLong, zc::MsgIcon::Error, "99999999999", true, {}},
        {"1", nullptr, zc::MsgIcon::None, "1", true, {1}},
        {"255", nullptr, zc::MsgIcon::None, "255", true, {255}},
        {"007", nullptr, zc::MsgIcon::None, "007", true, {7}},
    };
    for (bool english : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << '"' << c.text << '"' << (english ? " EN" : " RU"));
            PeriodicDialog d("Packet24_52Form", english);
            d.rate->setText(c.text);
            // setChecked() raises the toggled signal but not clicked, so the check hangs on the
            // box's state and also runs when the program ticks the box.
            d.box->setChecked(true);
            if (c.message) {
                ASSERT_EQ(d.messages->shown.size(), 1u);
                const zc::ShownMessage& m = d.messages->shown[0];
                // The caption stays English in both languages; only the text is looked up by
                // language.
                EXPECT_EQ(m.caption, "Error");
                EXPECT_EQ(m.text, QString::fromUtf8(c.message[english ? 0 : 1]));
                EXPECT_EQ(m.icon, c.icon);
                EXPECT_EQ(m.buttons, zc::MsgButtons::Ok);
            } else {
                EXPECT_TRUE(d.messages->shown.empty());
            }
            EXPECT_EQ(d.rate->text(), c.fieldAfter);
            EXPECT_EQ(d.box->isChecked(), c.boxAfter);
            EXPECT_EQ(d.Periods(), c.sent);
        }
    }
}

TEST(Periodic, FirstAnswerAfterShowingContinuesAtTheFieldsRateOnce) {
    PeriodicDialog d;
    // The first request after showing is 1 whatever the field holds. The 7 goes out only when the
    // answer ticks the box and the tick reads the field.
    d.rate->setText("7");
    d.form->show();
    EXPECT_EQ(d.Periods(), std::vector<int>({1}));
    d.periodic->AnswerAccepted();
    EXPECT_TRUE(d.box->isChecked());
    EXPECT_EQ(d.Periods(), std::vector<int>({1, 7}));
    // The box is ticked already, so further answers change nothing and send nothing. Without this
    // each answer would start the output anew.
    d.periodic->AnswerAccepted();
    d.periodic->AnswerAccepted();
    EXPECT_EQ(d.Periods(), std::vector<int>({1, 7}));
}

TEST(Periodic, SingleRequestLeavesTheBoxAsItIs) {
    for (bool running : {true, false}) {
        SCOPED_TRACE(running ? "output running" : "box unticked");
        PeriodicDialog d;
        if (running)
            d.box->setChecked(true);
        // Drops the request sent by the tick above, leaving only what the single request causes.
        d.context.sent.clear();
        d.single->click();
        // The flag marks the next answer as the one asked for. Without it that answer would tick
        // an unticked box and start the periodic output.
        EXPECT_EQ(d.SingleAnswerWanted, 1);
        EXPECT_EQ(d.Periods(), std::vector<int>({-1}));
        // The answer to the single request only clears the flag.
        d.periodic->AnswerAccepted();
        EXPECT_EQ(d.SingleAnswerWanted, 0);
        EXPECT_EQ(d.box->isChecked(), running);
        EXPECT_EQ(d.Periods(), std::vector<int>({-1}));
    }
}

TEST(Periodic, TheOptionsChangeWhenTheFlagIsClearedAndWhetherAnswersTick) {
    {
        SCOPED_TRACE("answers that never tick the box");
        // With this option an answer that nobody asked for is accepted without ticking the box.
        // The flag is still cleared by the answer to a single request, and that request is the
        // only one sent in this block.
        PeriodicDialog d("Packet21_60Form", true, {.answerTicksBox = false});
        d.periodic->AnswerAccepted();
        EXPECT_FALSE(d.box->isChecked());
        d.single->click();
        d.periodic->AnswerAccepted();
        EXPECT_EQ(d.SingleAnswerWanted, 0);
        EXPECT_FALSE(d.box->isChecked());
        EXPECT_EQ(d.Periods(), std::vector<int>({-1}));
    }
    for (bool onTick : {false, true}) {
        SCOPED_TRACE(onTick ? "cleared on a tick" : "cleared on an untick");
        zc::PeriodicOptions o;
        (onTick ? o.clearSingleOnTick : o.clearSingleOnUntick) = true;
        PeriodicDialog d("Packet24_52Form", true, o);
        // Set by hand, as if a single answer were still awaited, and set again before the untick.
        // With clearSingleOnTick the tick leaves 0 and the untick 1; with clearSingleOnUntick it
        // is the other way round.
        d.SingleAnswerWanted = 1;
        d.box->setChecked(true);
        EXPECT_EQ(d.SingleAnswerWanted, onTick ? 0 : 1);
        d.SingleAnswerWanted = 1;
        d.box->setChecked(false);
        EXPECT_EQ(d.SingleAnswerWanted, onTick ? 1 : 0);
        // The options touch only the flag: ticking sends the rate 1 and unticking sends 0 in both
        // runs.
        EXPECT_EQ(d.Periods(), std::vector<int>({1, 0}));
    }
}

TEST(Periodic, ShowingSendsWhatTheCatalogueSays) {
    // For P1ThenUntickBox the 0 comes from the untick, so it appears only if the box was ticked
    // before. P1Twice sends its second request 200 ms after the first.
    const struct {
        const char* className;
        PeriodicShow show;
        bool boxBefore;
        std::vector<int> atOnce, after200ms;
    } cases[] = {
        {"Packet21_60Form", PeriodicShow::Nothing, false, {}, {}},
        {"Packet24_52Form", PeriodicShow::P1, false, {1}, {1}},
        {"Packet13_41Form", PeriodicShow::P1Twice, false, {1}, {1, 1}},
        {"PacketD3_E3Form", PeriodicShow::P1ThenUntickBox, true, {1, 0}, {1, 0}},
        {"PacketD3_E3Form", PeriodicShow::P1ThenUntickBox, false, {1}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.className << " box " << c.boxBefore);
        PeriodicDialog d(c.className);
        // Ties the row to the catalogue: if an entry's rule changes, the case stops here and does
        // not fail later on its sends.
        ASSERT_EQ(d.form->Entry()->periodic.onShow, c.show);
        // A rate other than 1 shows that the requests on showing do not come from the field.
        d.rate->setText("3");
        if (c.boxBefore)
            d.box->setChecked(true);
        d.context.sent.clear();
        d.form->show();
        EXPECT_EQ(d.Periods(), c.atOnce);
        // One step to 199 ms and one more millisecond fix the delay exactly: nothing new before
        // 200 ms, the second request at 200.
        d.context.clock.advance(199);
        EXPECT_EQ(d.Periods(), c.atOnce);
        d.context.clock.advance(1);
        EXPECT_EQ(d.Periods(), c.after200ms);
        EXPECT_FALSE(c.show == PeriodicShow::P1ThenUntickBox && d.box->isChecked());
    }
}

TEST(Periodic, ClosingStopsTheOutputAsTheCatalogueSays) {
    // In both rules with two zeros one is the explicit stop and the other comes from the untick.
    // UntickThenP0WhenTicked still sends its own 0 after unticking, so it goes by the box's state
    // from before. Plain P0 does not look at the box at all.
    const struct {
        const char* className;
        PeriodicClose close;
        bool ticked;
        std::vector<int> sent;
    } cases[] = {
        {"Packet27_88Form", PeriodicClose::Nothing, true, {}},
        {"Packet37_8441Form", PeriodicClose::P0, false, {0}},
        {"Packet37_8441Form", PeriodicClose::P0, true, {0}},
        {"Packet38_85Form", PeriodicClose::P0WhenTicked, false, {}},
        {"Packet38_85Form", PeriodicClose::P0WhenTicked, true, {0}},
        {"Packet18_4849Form", PeriodicClose::P0WhenTickedThenUntick, false, {}},
        {"Packet18_4849Form", PeriodicClose::P0WhenTickedThenUntick, true, {0, 0}},
        {"PacketD4_E4Form", PeriodicClose::UntickThenP0WhenTicked, false, {}},
        {"PacketD4_E4Form", PeriodicClose::UntickThenP0WhenTicked, true, {0, 0}},
    };
    for (const auto& c : cases) {
        // A hidden form sends the same on closing as a visible one. The tests in the program rely
        // on this, where each click in the list closes hidden dialogs.
        for (bool visible : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.className << " ticked " << c.ticked
                                            << (visible ? " visible" : " hidden"));
            PeriodicDialog d(c.className);
            ASSERT_EQ(d.form->Entry()->periodic.onClose, c.close);
            // Shown before the box is ticked, because a rule for showing may untick the box. What
            // showing and ticking send is cleared before the close.
            if (visible)
                d.form->show();
            if (c.ticked)
                d.box->setChecked(true);
            d.context.sent.clear();
            d.form->CloseForm();
            EXPECT_EQ(d.Periods(), c.sent);
            EXPECT_FALSE(d.form->isVisible());
        }
    }
}

TEST(Periodic, CatalogueGivesTheShowAndCloseSendsOfItsDialogs) {
    const zc::DialogEntry* s = zc::FindDialogEntry("Packet18_4849Form");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->periodic.requestId, 0x18);
    EXPECT_EQ(s->periodic.onShow, PeriodicShow::P1);
    // This rule is why closing that dialog with a ticked box sends two zeros, as in the closing
    // test above.
    EXPECT_EQ(s->periodic.onClose, PeriodicClose::P0WhenTickedThenUntick);
    EXPECT_EQ(zc::FindDialogEntry("Packet13_41Form")->periodic.onShow, PeriodicShow::P1Twice);
    EXPECT_EQ(zc::FindDialogEntry("Packet27_88Form")->periodic.onClose, PeriodicClose::Nothing);
    EXPECT_TRUE(zc::FindDialogEntry("Packet5C_5DForm")->periodic.ownFrame);
    EXPECT_EQ(zc::FindDialogEntry("Packet11_43Form")->periodic.requestId, 0);
}

TEST(Periodic, RequestsThroughTheTemplateAreByteExact) {
    // A packet is 0x10, the id, the period if there is one, then 0x10 0x03. No period gives 4
    // bytes and a period of 0 gives 5, so the two stay different requests on the wire.
    const struct {
        std::optional<uint8_t> period;
        Bytes wire;
    } cases[] = {
        {std::nullopt, {0x10, 0x24, 0x10, 0x03}},     {1, {0x10, 0x24, 0x01, 0x10, 0x03}},
        {0, {0x10, 0x24, 0x00, 0x10, 0x03}},          {255, {0x10, 0x24, 0xFF, 0x10, 0x03}},
        {0x10, {0x10, 0x24, 0x10, 0x10, 0x10, 0x03}}, // the period's 0x10 is doubled
    };
    Board b;
    for (const auto& c : cases) {
        b.port->clearWritten();
        zc::SendThroughTemplate(b.main(), 0x24, c.period);
        EXPECT_EQ(b.port->written(), c.wire);
    }
    // Before the first Start there are no templates and nothing is sent.
    zc::test::AppFixture app;
    // The fixture has not been started, so Template24 is still empty. The call has to leave the
    // port untouched and must not send a partly filled packet.
    zc::SendThroughTemplate(app.main(), 0x24, 1);
    EXPECT_TRUE(app.port->written().empty());
    EXPECT_TRUE(app.main().Templates.Template24.empty());
}

// ---- The position and velocity dialog (27 -> 88) in the program ------------------------------

namespace {

// An index into DialogRequestRows, not the position in the list; ListItem() looks that position
// up.
constexpr int kPositionVelocityRow = 14; // of the main window's dialog list

Bytes P(int period) {
    return {0x10, 0x27, uint8_t(period), 0x10, 0x03};
}
// The request without a period: the packet of P() less its period byte.
const Bytes kQ = {0x10, 0x27, 0x10, 0x03};
// Every click in the list also closes the hidden time-mark, last-position and GLONASS time
// dialogs (rows 13, 16 and 27), which stop their outputs at every close.
const Bytes kTimeMarkStop = {0x10, 0x25, 0x00, 0x10, 0x03};
// Two packets in one constant, the stops of requests 0x37 and 0xDB, in the order in which they are
// written.
const Bytes kLastPositionStop = {0x10, 0x37, 0x00, 0x10, 0x03, 0x10, 0xDB, 0x00, 0x10, 0x03};
// Builds the full traffic of one click in the list: the stop of row 13 comes before this dialog's
// own bytes at row 14, those of rows 16 and 27 after them. An empty argument gives the stops
// alone.
Bytes WithLastPositionStop(Bytes b) {
    b.insert(b.begin(), kTimeMarkStop.begin(), kTimeMarkStop.end());
    b.insert(b.end(), kLastPositionStop.begin(), kLastPositionStop.end());
    return b;
}

// A 0x88 answer: 69 data bytes (a latitude and longitude of 0.5 rad, everything else 0).
Bytes StateVector() {
    // Latitude is the double at offset 0 and longitude the one at offset 8. The size matters as
    // well: the dialog accepts 69 bytes and ignores an answer of 68.
    Bytes d(69, 0);
    const double half = 0.5;
    std::memcpy(d.data(), &half, 8);
    std::memcpy(d.data() + 8, &half, 8);
    return d;
}

// The base gets 1 for the binary protocol. The dialog is opened and closed through the main
// window's list, as a user does, so the other dialogs' stops show up in the traffic.
struct PositionVelocity : Board {
    explicit PositionVelocity(int lang = 1, double ppi = 96.0) : Board(1, lang, ppi) {
        dialog = forms->Packet27_88;
    }
    int ListItem() const { return zc::DialogRequestRows[kPositionVelocityRow].ListIndex; }
    void Open() { Tick(main().CheckListBox2, ListItem(), true); }
    void Close() { Tick(main().CheckListBox2, ListItem(), false); }
    zc::Packet27_88Form* dialog;
};

} // namespace

TEST(PositionVelocity, ShowingSendsP1AndClearsTheFlagClosingSendsNothing) {
    PositionVelocity b;
    // Preset so that the check after opening shows that showing clears a flag left from before.
    b.dialog->SingleAnswerWanted = 1;
    b.Open();
    ASSERT_TRUE(b.dialog->isVisible());
    EXPECT_EQ(b.port->written(), WithLastPositionStop(P(1)));
    EXPECT_EQ(b.dialog->SingleAnswerWanted, 0);
    b.port->clearWritten();
    b.dialog->CheckBox2->setChecked(true); // the output runs at the field's rate
    EXPECT_EQ(b.port->written(), P(1));
    b.port->clearWritten();
    b.Close();
    EXPECT_FALSE(b.dialog->isVisible());
    // The output keeps running, the box stays ticked.
    EXPECT_EQ(b.port->written(), WithLastPositionStop({}));
    EXPECT_TRUE(b.dialog->CheckBox2->isChecked());
}

TEST(PositionVelocity, FirstAnswerTicksTheBoxAndSendsTheRateOnce) {
    PositionVelocity b;
    // The 5 is not used by the opening. It goes out when the first answer ticks the box.
    b.dialog->LabeledEdit1->setText("5");
    b.Open();
    ASSERT_FALSE(b.dialog->CheckBox2->isChecked());
    b.port->clearWritten();
    b.Decode(0x88, StateVector());
    EXPECT_TRUE(b.dialog->CheckBox2->isChecked());
    EXPECT_EQ(b.port->written(), P(5));
    b.port->clearWritten();
    b.Decode(0x88, StateVector());
    EXPECT_TRUE(b.port->written().empty());
    // An answer of a wrong length is not an answer.
    b.dialog->CheckBox2->setChecked(false);
    // Removes the period 0 that the untick has just sent, so the port shows only what the short
    // answer causes.
    b.port->clearWritten();
    b.Decode(0x88, Bytes(68, 0));
    EXPECT_FALSE(b.dialog->CheckBox2->isChecked());
    EXPECT_TRUE(b.port->written().empty());
}

TEST(PositionVelocity, SingleUpdateThenItsAnswerLeavesTheBox) {
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "output running" : "box unticked");
        PositionVelocity b;
        b.Open();
        // No answer has come since the opening, so the box is unticked and setting it to false
        // changes and sends nothing.
        b.dialog->CheckBox2->setChecked(running);
        b.port->clearWritten();
        b.dialog->Button1->click();
        EXPECT_EQ(b.port->written(), kQ);
        EXPECT_EQ(b.dialog->SingleAnswerWanted, 1);
        b.port->clearWritten();
        // With the box unticked this same packet would normally tick it and start the output. The
        // flag makes it a single answer, which is used up by clearing the flag.
        b.Decode(0x88, StateVector());
        EXPECT_EQ(b.dialog->SingleAnswerWanted, 0);
        EXPECT_EQ(b.dialog->CheckBox2->isChecked(), running);
        EXPECT_TRUE(b.port->written().empty());
    }
}

TEST(PositionVelocity, UntickingSendsP0AndClearsTheFlagAndALateAnswerRestartsTheOutput) {
    PositionVelocity b;
    b.Open();
    b.dialog->CheckBox2->setChecked(true);
    b.dialog->Button1->click();
    ASSERT_EQ(b.dialog->SingleAnswerWanted, 1);
    b.port->clearWritten();
    b.dialog->CheckBox2->setChecked(false);
    EXPECT_EQ(b.port->written(), P(0));
    // The untick also drops the awaited single answer. That decides the next step: the late packet
    // no longer counts as that answer and is handled like the first one after showing.
    EXPECT_EQ(b.dialog->SingleAnswerWanted, 0);
    // An answer that was on its way already ticks the box again and restarts the output.
    b.port->clearWritten();
    b.Decode(0x88, StateVector());
    EXPECT_TRUE(b.dialog->CheckBox2->isChecked());
    EXPECT_EQ(b.port->written(), P(1));
}

TEST(PositionVelocity, RateTextsOnTheWire) {
    // The rates go through the main program's port here, so an untick appears as a whole packet
    // with period 0. Rate 16 is the byte 0x10, which is doubled inside a packet, so its request
    // has six bytes and not five.
    const struct {
        const char* text;
        const char* message; // English
        const char* fieldAfter;
        bool boxAfter;
        Bytes wire;
    } cases[] = {
        {"0", "Value range is 1 .. 255!", "1", false, P(0)},
        {"256", "Value range is 1 .. 255!", "1", false, P(0)},
        {"12a", "Interger value is required!", "12a", false, P(0)},
        {"", "Interger value is required!", "", true, {}},
        {"16", nullptr, "16", true, {0x10, 0x27, 0x10, 0x10, 0x10, 0x03}},
    };
    PositionVelocity b;
    b.Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        // One board serves all rows, so the box is unticked first to make the click a tick. The
        // untick may send a stop of its own, which is why port and messages are cleared only after
        // it.
        b.dialog->CheckBox2->setChecked(false);
        b.dialog->LabeledEdit1->setText(c.text);
        b.port->clearWritten();
        b.messages->shown.clear();
        b.dialog->CheckBox2->click();
        if (c.message) {
            ASSERT_EQ(b.messages->shown.size(), 1u);
            EXPECT_EQ(b.messages->shown[0].text, c.message);
        } else {
            EXPECT_TRUE(b.messages->shown.empty());
        }
        EXPECT_EQ(b.dialog->LabeledEdit1->text(), c.fieldAfter);
        EXPECT_EQ(b.dialog->CheckBox2->isChecked(), c.boxAfter);
        EXPECT_EQ(b.port->written(), c.wire);
    }
}

TEST(PositionVelocity, TextsFollowTheLanguageAtEachShowing) {
    const struct {
        int lang;
        QString caption, button, box, rate, rows[12], value;
    } cases[] = {
        {0,
         "Запрос вектора состояния (27->88)",
         "Однократ",
         "Периодич",
         "Темп перед",
         {"Параметр", "Широта", "Долгота", "Высота, м", "СКО, м", "Время опред, мс", "Номер недели",
          "Скор. по широте", "Скор. по долготе", "Скор. по высоте", "Отклон. пер. о. г",
          "Статус решения"},
         "Значение"},
        {1,
         "Position and velocity (27->88)",
         "Single Update",
         "AutoUpdate",
         "Update Rate",
         {"Parametr", "Lat", "Lon", "Alt, m", "RMS, m", "Time, ms", "GPS week", "Lat Vel, m/s",
          "Lon Vel, m/s", "Alt Vel, m/s", "Freq departure", "Sign"},
         "Value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang ? "English" : "Russian");
        PositionVelocity b(c.lang);
        b.Open();
        zc::Packet27_88Form& d = *b.dialog;
        EXPECT_EQ(d.windowTitle(), c.caption);
        EXPECT_EQ(d.Button1->text(), c.button);
        EXPECT_EQ(d.CheckBox2->text(), c.box);
        EXPECT_EQ(d.LabeledEdit1->Label()->text(), c.rate);
        for (int row = 0; row < 12; ++row)
            EXPECT_EQ(d.StringGrid1->Cell(0, row), c.rows[row]) << row;
        EXPECT_EQ(d.StringGrid1->Cell(1, 0), c.value);
        // A switch while the dialog is open shows at the next showing.
        b.SetEnglish(c.lang == 0);
        EXPECT_EQ(d.Button1->text(), c.button);
        d.CloseForm();
        b.Open();
        EXPECT_NE(d.Button1->text(), c.button);
    }
    // Rectangular titles stay over a showing; latitude and longitude titles take the language.
    PositionVelocity b;
    // The same length as the other answer but with a first coordinate of 2850000, far too large
    // for an angle in radians; the dialog then titles the rows X to Z.
    Bytes xyz(69, 0);
    const double x = 2850000.0;
    std::memcpy(xyz.data(), &x, 8);
    // Decoded while the dialog is still hidden. The titles must be set then and survive the
    // opening, which writes the language's texts.
    b.Decode(0x88, xyz);
    b.Open();
    EXPECT_EQ(b.dialog->StringGrid1->Cell(0, 1), "X");
    EXPECT_EQ(b.dialog->StringGrid1->Cell(0, 3), "Z");
}

TEST(PositionVelocity, ControlsScaleWithTheWindowAndStayInside) {
    for (double ppi : {96.0, 120.0}) {
        SCOPED_TRACE(ppi);
        // Scaled sizes are cut to whole pixels, not rounded. At 120 ppi the factor is 1.25: 226
        // gives 282.5 and becomes 282, a row of 18 gives 22.5 and becomes 22.
        const double s = ppi / 96.0;
        PositionVelocity b(1, ppi);
        b.Open();
        zc::Packet27_88Form& d = *b.dialog;
        EXPECT_EQ(d.Button1->geometry(), QRect(int(226 * s), int(8 * s), int(86 * s), int(25 * s)));
        EXPECT_EQ(d.StringGrid1->DefaultRowHeight(), int(18 * s));
        EXPECT_EQ(d.StringGrid1->columnWidth(0), int(98 * s));
        EXPECT_EQ(d.StringGrid1->columnWidth(1), int(113 * s));
        // Only direct children are checked, because a widget's geometry is relative to its parent
        // and can be compared with the dialog's rectangle only at this level.
        for (QWidget* w : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                continue;
            EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
        }
        // The whole grid shows without scrolling.
        const zc::StringGrid& g = *d.StringGrid1;
        // The viewport leaves out the grid's frame and scroll bars, so it must hold all 12 rows
        // and both columns by itself.
        EXPECT_GE(g.viewport()->height(), 12 * g.DefaultRowHeight());
        EXPECT_GE(g.viewport()->width(), g.columnWidth(0) + g.columnWidth(1));
    }
}

TEST(PositionVelocity, UpDownStepsTheRate) {
    PositionVelocity b;
    b.Open();
    zc::Packet27_88Form& d = *b.dialog;
    // The arrow is a child of UpDown1 and is found by its object name, so renaming it there breaks
    // this lookup.
    auto* up = d.UpDown1->findChild<QToolButton*>("UpDown1_Up");
    ASSERT_NE(up, nullptr);
    up->click();
    EXPECT_EQ(d.LabeledEdit1->text(), "2");
    // Set at the upper limit of the valid rates: the next step up must leave 255 and neither pass
    // it nor wrap round.
    d.LabeledEdit1->setText("255");
    up->click();
    EXPECT_EQ(d.LabeledEdit1->text(), "255");
    EXPECT_TRUE(b.port->written() == WithLastPositionStop(P(1))); // stepping sends nothing
}
