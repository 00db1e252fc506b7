// The solution output dialogs against the receiver simulator over a real pseudo-terminal: each
// shows the receiver's answer, the first periodic answer ticks its box and asks for the rate of
// the dialog once, and closing stops the output where the dialog does so.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include <chrono>
#include <functional>
#include <ostream>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "core/MainLayout.h"
#include "dialogs/Packet13_41.h"
#include "dialogs/Packet21_60.h"
#include "dialogs/Packet37_8441.h"
#include "dialogs/Packet38_85.h"
#include "sim/Simulator.h"

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace zc;
using namespace std::chrono_literals;
using Program = test::ProgramOnPty;

namespace {

// The requests of an id the receiver heard, by their data.
std::vector<std::vector<uint8_t>> RequestsOf(const sim::Simulator& s, uint8_t id) {
    std::vector<std::vector<uint8_t>> r;
    for (const sim::Request& q : s.requests())
        if (q.id == id)
            r.push_back(q.data);
    return r;
}

size_t CountOf(const std::vector<std::vector<uint8_t>>& requests, std::vector<uint8_t> data) {
    return size_t(std::count(requests.begin(), requests.end(), data));
}

QStringList Column1(StringGrid* g, int rows) {
    QStringList l;
    for (int r = 0; r < rows; ++r)
        l << g->Cell(1, r);
    return l;
}

// The receiver's defaults as the dialogs show them: heading 0 and 18 km/h (5 m/s north), 10:00
// on the Wednesday of its week.
const QStringList kHeadingTexts = {"0.00000", "18.000", "295200"};

struct Case {
    const char* what;
    const char* form;
    int row; // of the main window's dialog list
    uint8_t request;
    const char* box;
    const char* rate;
    bool answerTicks;  // the first periodic answer ticks the box
    bool stopsAtClose; // closing with the box ticked stops the output
    bool rectangular;  // the receiver gives X, Y, Z
    // The dialog shows the receiver's answer, in the language.
    std::function<bool(Program&, bool english)> shown;
};

bool TwinShows(PositionSolutionForm& d, bool english, bool rectangular) {
    const QString deg = QString::fromUtf8("°");
    const QStringList geodetic = {"",
                                  " 55" + deg + "45.09949N   ",
                                  " 37" + deg + "36.91513E   ",
                                  "156.250",
                                  "295200000.000",
                                  "2.50"};
    const QStringList xyz = {"",
                             QString::fromUtf8(english ? "2849931 m" : "2849931 м"),
                             QString::fromUtf8(english ? "2195951 m" : "2195951 м"),
                             "5249059.933",
                             "295200000.000",
                             "2.50"};
    QStringList values = Column1(d.StringGrid1, 6);
    values[0] = "";
    const QString title = rectangular ? "X" : english ? "Lat" : QString::fromUtf8("Широта");
    return values == (rectangular ? xyz : geodetic) && d.StringGrid1->Cell(0, 1) == title &&
           Column1(d.StringGrid2, 3) == kHeadingTexts;
}

const Case kCases[] = {
    {"heading and speed", "Packet13_41Form", 3, 0x13, "CheckBox2", "Edit1", true, true, false,
     [](Program& p, bool) {
         Packet13_41Form& d = *p.forms->Packet13_41;
         return QStringList({d.LabeledEdit1->text(), d.LabeledEdit2->text(),
                             d.LabeledEdit3->text()}) == kHeadingTexts;
     }},
    {"last position", "Packet37_8441Form", 16, 0x37, "CheckBox1", "CSpinEdit1", true, true, false,
     [](Program& p, bool english) { return TwinShows(*p.forms->Packet37_8441, english, false); }},
    {"extrapolated position in X, Y, Z", "Packet38_85Form", 17, 0x38, "CheckBox1", "CSpinEdit1",
     true, true, true,
     [](Program& p, bool english) { return TwinShows(*p.forms->Packet38_85, english, true); }},
    {"DOPs", "Packet21_60Form", 10, 0x21, "CheckBox2", "LabeledEdit1", false, false, false,
     [](Program& p, bool english) {
         StringGrid* g = p.forms->Packet21_60->StringGrid1;
         return Column1(g, 6) == QStringList({english ? "Value" : QString::fromUtf8("Значение"),
                                              "8", "6", "0.90", "1.40", "1.66"}) &&
                g->Cell(0, 1) == (english ? "SV GPS" : QString::fromUtf8("Кол. GPS"));
     }},
};

} // namespace

TEST(SolutionEndToEnd, EachDialogShowsTheAnswerTicksItsBoxOnceAndStopsWhereItShould) {
    for (int lang : {1, 0}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.what << (lang ? " EN" : " RU"));
            sim::Options options;
            options.tick = 100ms;
            options.moving = false;
            sim::Simulator receiver(options);
            receiver.setRectangular(c.rectangular);
            ASSERT_TRUE(receiver.start()) << receiver.error();
            Program p(receiver.portPath(), lang);
            p.main().Button_OpenClick();
            ASSERT_TRUE(p.main().LinkRunning());
            // The connection's probe asks until the summary shows the receiver; then it ends.
            ASSERT_TRUE(WaitUntil(
                [&] { return !p.cell(7, 2).isEmpty() && !p.cell(1, 0).isEmpty(); }, 3000));
            QTest::qWait(400);

            Form* form = p.forms->FindForm(c.form);
            auto* box = form->findChild<QCheckBox*>(c.box);
            ASSERT_NE(box, nullptr);
            // A rate of its own, so that the request of the tick stands apart from the show's.
            form->findChild<QLineEdit*>(c.rate)->setText("3");
            const int item = DialogRequestRows[c.row].ListIndex;
            receiver.clearRequests();
            p.main().CheckListBox2->item(item)->setCheckState(Qt::Checked);
            ASSERT_TRUE(form->isVisible());

            EXPECT_TRUE(WaitUntil([&] { return c.shown(p, lang == 1); }, 3000))
                << "the dialog does not show the receiver's answer";
            // Past the show's requests and a few answers more.
            QTest::qWait(500);
            const auto heard = RequestsOf(receiver, c.request);
            if (c.answerTicks) {
                EXPECT_TRUE(box->isChecked());
                EXPECT_EQ(CountOf(heard, {3}), 1u);
                // The showing's P(1), twice 200 ms apart for the heading.
                EXPECT_EQ(CountOf(heard, {1}), c.request == 0x13 ? 2u : 1u);
                EXPECT_NE(receiver.outputPeriod(c.request), 0u);
            } else {
                EXPECT_TRUE(box->isChecked()); // as it was from the start
                EXPECT_TRUE(heard.empty());
            }

            p.main().CheckListBox2->item(item)->setCheckState(Qt::Unchecked);
            EXPECT_FALSE(form->isVisible());
            if (c.stopsAtClose) {
                EXPECT_TRUE(WaitUntil([&] { return receiver.outputPeriod(c.request) == 0; }, 2000))
                    << "the output runs on";
                EXPECT_EQ(CountOf(RequestsOf(receiver, c.request), {0}), 1u);
            } else {
                QTest::qWait(300);
                EXPECT_EQ(receiver.outputPeriod(c.request), 1u); // the connection start's
                EXPECT_TRUE(RequestsOf(receiver, c.request).empty());
            }
            EXPECT_EQ(p.main().ReceptionErrors(), 0u);
            EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
        }
    }
}
