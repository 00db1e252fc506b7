// The periodic-output protocol of the dialogs: the rate checks, the answer rule that ticks the
// box, the single request, and what showing and closing send; and the request bytes it sends
// through a template.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "DialogFixture.h"
#include "dialogs/DialogContext.h"
#include "platform/Messages.h"
#include "platform/Scheduler.h"
#include "ui/FormContext.h"
#include "ui/PeriodicRequest.h"

using zc::PeriodicClose;
using zc::PeriodicShow;

namespace {

struct TestContext : zc::FormContext {
    double DisplayScale() const override { return 1.0; }
    bool English() const override { return english; }
    bool ProtocolIsNmea() const override { return false; }
    zc::Scheduler* Sched() const override { return const_cast<zc::VirtualScheduler*>(&clock); }
    void UntickOpener(const zc::DialogOpener&) override {}
    bool english = true;
    zc::VirtualScheduler clock;
};

// A dialog of periodic output on its own: the three controls, the flag, and the requests it
// sends (-1 for the request without data, else the period).
struct PeriodicDialog {
    explicit PeriodicDialog(bool english = true, PeriodicShow show = PeriodicShow::P1,
                            PeriodicClose close = PeriodicClose::P0WhenTicked) {
        context.english = english;
        zc::InstallFormContext(&context);
        form = std::make_unique<zc::Form>("PeriodicTestForm");
        zc::RemoveFormContext(&context);
        single = new QPushButton("Single Update", form.get());
        box = new QCheckBox("AutoUpdate", form.get());
        rate = new QLineEdit("1", form.get());
        periodic = new zc::PeriodicRequest(
            *form, SingleAnswerWanted, {single, box, rate},
            [this](std::optional<uint8_t> p) { sent.push_back(p ? int(*p) : -1); }, show, close);
        auto rec = std::make_unique<zc::RecordingMessages>();
        messages = rec.get();
        zc::SetMessages(std::move(rec));
    }
    TestContext context;
    std::unique_ptr<zc::Form> form;
    QPushButton* single;
    QCheckBox* box;
    QLineEdit* rate;
    zc::PeriodicRequest* periodic;
    uint8_t SingleAnswerWanted = 0;
    std::vector<int> sent;
    zc::RecordingMessages* messages;
};

} // namespace

TEST(Periodic, RateTextIsCheckedWhenTheBoxIsTicked) {
    const struct {
        const char* text;
        const char* english; // the message, or null
        const char* russian;
        const char* fieldAfter;
        bool boxAfter;
        std::vector<int> sent;
    } cases[] = {
        {"0", "Value range is 1 .. 255!", "Введите число от 1 до 255!", "1", false, {0}},
        {"256", "Value range is 1 .. 255!", "Введите число от 1 до 255!", "1", false, {0}},
        {"99999999999", "Value range is 1 .. 255!", "Введите число от 1 до 255!", "1", false, {0}},
        {"12a",
         "Interger value is required!",
         "Введите целочисленный параметр!",
         "12a",
         false,
         {0}},
        {"-5", "Interger value is required!", "Введите целочисленный параметр!", "-5", false, {0}},
        {"", "Interger value is required!", "Введите целочисленный параметр!", "", true, {}},
        {"1", nullptr, nullptr, "1", true, {1}},
        {"255", nullptr, nullptr, "255", true, {255}},
        {"007", nullptr, nullptr, "007", true, {7}},
    };
    for (bool english : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << '"' << c.text << '"' << (english ? " EN" : " RU"));
            PeriodicDialog d(english);
            d.rate->setText(c.text);
            d.box->setChecked(true);
            if (c.english) {
                ASSERT_EQ(d.messages->shown.size(), 1u);
                const zc::ShownMessage& m = d.messages->shown[0];
                EXPECT_EQ(m.caption, "Error");
                EXPECT_EQ(m.text, QString::fromUtf8(english ? c.english : c.russian));
                EXPECT_EQ(m.icon, zc::MsgIcon::Warning);
                EXPECT_EQ(m.buttons, zc::MsgButtons::Ok);
            } else {
                EXPECT_TRUE(d.messages->shown.empty());
            }
            EXPECT_EQ(d.rate->text(), c.fieldAfter);
            EXPECT_EQ(d.box->isChecked(), c.boxAfter);
            EXPECT_EQ(d.sent, c.sent);
        }
    }
}

TEST(Periodic, FirstAnswerAfterShowingContinuesAtTheFieldsRateOnce) {
    PeriodicDialog d;
    d.rate->setText("7");
    d.form->show();
    EXPECT_EQ(d.sent, std::vector<int>({1}));
    d.periodic->AnswerAccepted();
    EXPECT_TRUE(d.box->isChecked());
    EXPECT_EQ(d.sent, std::vector<int>({1, 7}));
    d.periodic->AnswerAccepted();
    d.periodic->AnswerAccepted();
    EXPECT_EQ(d.sent, std::vector<int>({1, 7}));
}

TEST(Periodic, SingleRequestLeavesTheBoxAsItIs) {
    for (bool running : {true, false}) {
        SCOPED_TRACE(running ? "output running" : "box unticked");
        PeriodicDialog d;
        if (running)
            d.box->setChecked(true);
        d.sent.clear();
        d.single->click();
        EXPECT_EQ(d.SingleAnswerWanted, 1);
        EXPECT_EQ(d.sent, std::vector<int>({-1}));
        // The answer to the single request only clears the flag.
        d.periodic->AnswerAccepted();
        EXPECT_EQ(d.SingleAnswerWanted, 0);
        EXPECT_EQ(d.box->isChecked(), running);
        EXPECT_EQ(d.sent, std::vector<int>({-1}));
    }
}

TEST(Periodic, ShowingSendsWhatTheDialogStartsWith) {
    const struct {
        PeriodicShow show;
        bool boxBefore;
        std::vector<int> atOnce, after200ms;
    } cases[] = {
        {PeriodicShow::Nothing, false, {}, {}},
        {PeriodicShow::P1, false, {1}, {1}},
        {PeriodicShow::P1Twice, false, {1}, {1, 1}},
        {PeriodicShow::P1ThenUntickBox, true, {1, 0}, {1, 0}},
        {PeriodicShow::P1ThenUntickBox, false, {1}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.show) << " box " << c.boxBefore);
        PeriodicDialog d(true, c.show);
        d.rate->setText("3");
        if (c.boxBefore)
            d.box->setChecked(true);
        d.sent.clear();
        d.form->show();
        EXPECT_EQ(d.sent, c.atOnce);
        d.context.clock.advance(199);
        EXPECT_EQ(d.sent, c.atOnce);
        d.context.clock.advance(1);
        EXPECT_EQ(d.sent, c.after200ms);
        EXPECT_FALSE(c.show == PeriodicShow::P1ThenUntickBox && d.box->isChecked());
    }
}

TEST(Periodic, ClosingStopsTheOutputAsTheDialogDoes) {
    const struct {
        PeriodicClose close;
        bool ticked;
        std::vector<int> sent;
    } cases[] = {
        {PeriodicClose::Nothing, true, {}},
        {PeriodicClose::P0, false, {0}},
        {PeriodicClose::P0, true, {0}},
        {PeriodicClose::P0WhenTicked, false, {}},
        {PeriodicClose::P0WhenTicked, true, {0}},
        {PeriodicClose::P0WhenTickedThenUntick, false, {}},
        {PeriodicClose::P0WhenTickedThenUntick, true, {0, 0}},
        {PeriodicClose::UntickThenP0WhenTicked, false, {}},
        {PeriodicClose::UntickThenP0WhenTicked, true, {0, 0}},
    };
    for (const auto& c : cases) {
        for (bool visible : {true, false}) {
            SCOPED_TRACE(testing::Message() << int(c.close) << " ticked " << c.ticked
                                            << (visible ? " visible" : " hidden"));
            PeriodicDialog d(true, PeriodicShow::Nothing, c.close);
            if (visible)
                d.form->show();
            if (c.ticked)
                d.box->setChecked(true);
            d.sent.clear();
            d.form->CloseForm();
            EXPECT_EQ(d.sent, c.sent);
            EXPECT_FALSE(d.form->isVisible());
        }
    }
}

TEST(Periodic, CatalogueGivesTheShowAndCloseSendsOfItsDialogs) {
    const zc::DialogEntry* s = zc::FindDialogEntry("Packet18_4849Form");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->periodic.requestId, 0x18);
    EXPECT_EQ(s->periodic.onShow, PeriodicShow::P1);
    EXPECT_EQ(s->periodic.onClose, PeriodicClose::P0WhenTickedThenUntick);
    EXPECT_EQ(zc::FindDialogEntry("Packet13_41Form")->periodic.onShow, PeriodicShow::P1Twice);
    EXPECT_EQ(zc::FindDialogEntry("Packet27_88Form")->periodic.onClose, PeriodicClose::Nothing);
    EXPECT_TRUE(zc::FindDialogEntry("Packet5C_5DForm")->periodic.ownFrame);
    EXPECT_EQ(zc::FindDialogEntry("Packet11_43Form")->periodic.requestId, 0);
}

TEST(Periodic, RequestsThroughTheTemplateAreByteExact) {
    const struct {
        std::optional<uint8_t> period;
        zc::test::Bytes wire;
    } cases[] = {
        {std::nullopt, {0x10, 0x24, 0x10, 0x03}},     {1, {0x10, 0x24, 0x01, 0x10, 0x03}},
        {0, {0x10, 0x24, 0x00, 0x10, 0x03}},          {255, {0x10, 0x24, 0xFF, 0x10, 0x03}},
        {0x10, {0x10, 0x24, 0x10, 0x10, 0x10, 0x03}}, // the period's 0x10 is doubled
    };
    zc::test::Board b;
    const zc::PeriodicSend send = zc::SendThroughTemplate(b.main(), 0x24);
    for (const auto& c : cases) {
        b.port->clearWritten();
        send(c.period);
        EXPECT_EQ(b.port->written(), c.wire);
    }
    // Before the first Start there are no templates and nothing is sent.
    zc::test::AppFixture app;
    zc::SendThroughTemplate(app.main(), 0x24)(1);
    EXPECT_TRUE(app.port->written().empty());
    EXPECT_TRUE(app.main().Templates.Template24.empty());
}
