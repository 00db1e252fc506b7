// The solution output dialogs in the program: heading and speed (13 -> 41), the last and the
// extrapolated position (37 -> 84, 38 -> 85) and the DOPs (21 -> 60): what they send at show,
// single request, tick, untick and close, their rate texts, their texts and their grid metrics.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "DialogFixture.h"
#include "core/MainLayout.h"
#include "dialogs/Packet13_41.h"
#include "dialogs/Packet21_60.h"
#include "dialogs/Packet37_8441.h"
#include "dialogs/Packet38_85.h"
#include "ui/Layout.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// Request for periodic output. Period 0 stops the output, which is how the tests recognise an
// untick or a stopping close.
Bytes P(uint8_t id, uint8_t period) {
    return {0x10, id, period, 0x10, 0x03};
}
// The same request without a period byte: it asks for a single answer.
Bytes Q(uint8_t id) {
    return {0x10, id, 0x10, 0x03};
}
// Driven::Sent() returns all writes as one run of bytes, so several expected requests have to be
// joined here in the order in which they are sent.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& b : parts)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

// One of the four dialogs as the tests drive it: by the main window's list row and the names
// of its controls.
struct Dialog {
    const char* className;
    // An index into zc::DialogRequestRows, not the position in the visible list;
    // Driven::ListItem() translates one into the other.
    int row; // of the main window's dialog list
    uint8_t id;
    const char* boxName;
    const char* rateName;
    // Returns a reference, so a test can set the flag as well as read it. It is a function because
    // each dialog class has its own member, which a zc::Form pointer cannot reach.
    std::function<uint8_t&(Board&)> flag; // SingleAnswerWanted
};

// The return type must be spelled out in these lambdas: a deduced one would be a plain uint8_t, a
// copy, and writing through flag would not reach the dialog.
const Dialog kHeading = {
    "Packet13_41Form", 3, 0x13, "CheckBox2", "Edit1", [](Board& b) -> uint8_t& {
        return b.forms->Packet13_41->SingleAnswerWanted;
    }};
const Dialog kLast = {
    "Packet37_8441Form", 16, 0x37, "CheckBox1", "CSpinEdit1", [](Board& b) -> uint8_t& {
        return b.forms->Packet37_8441->SingleAnswerWanted;
    }};
const Dialog kExtrapolated = {
    "Packet38_85Form", 17, 0x38, "CheckBox1", "CSpinEdit1", [](Board& b) -> uint8_t& {
        return b.forms->Packet38_85->SingleAnswerWanted;
    }};
const Dialog kDops = {
    "Packet21_60Form", 10, 0x21, "CheckBox2", "LabeledEdit1", [](Board& b) -> uint8_t& {
        return b.forms->Packet21_60->SingleAnswerWanted;
    }};

// A Board together with one of the four dialogs, so that the same test body can run on each of
// them through names and not through the concrete class.
struct Driven : Board {
    // The Board base is built first, so its forms exist when the dialog is looked up by class
    // name. The lookup is written Board::form because the member form hides the function of that
    // name.
    explicit Driven(const Dialog& d, int lang = 1, double ppi = 96.0)
        : Board(1, lang, ppi), dialog(d), form(Board::form(d.className)) {}
    int ListItem() const { return zc::DialogRequestRows[dialog.row].ListIndex; }
    // The dialog alone; a click in the main window's list re-applies every row (below).
    void Open() { form->show(); }
    void Close() { form->CloseForm(); }
    QCheckBox* Box() { return form->findChild<QCheckBox*>(dialog.boxName); }
    // Also finds the CSpinEdit1 of the two position dialogs, since the spin edit is itself a
    // QLineEdit.
    QLineEdit* Rate() { return form->findChild<QLineEdit*>(dialog.rateName); }
    QPushButton* Single() { return form->findChild<QPushButton*>("Button1"); }
    uint8_t& Flag() { return dialog.flag(*this); }
    // What was written since the last call.
    Bytes Sent() {
        // Reads and then clears, so each check sees only what its own step sent. Called without
        // using the result, it discards what the preparation sent.
        Bytes b = port->written();
        port->clearWritten();
        return b;
    }
    // A copy, so a Driven does not depend on the lifetime of the Dialog it was given.
    Dialog dialog;
    zc::Form* form;
};

} // namespace

TEST(SolutionDialogs, WhatEachSendsAtShowSingleTickUntickAndClose) {
    const struct {
        Dialog d;
        bool boxAtDesign;
        int flagAfterShow; // with 1 before the showing
        // The requests sent by the showing itself and at exactly 200 ms after it; only the heading
        // dialog has the second one.
        Bytes atShow, at200ms;
        int flagAfterTick; // with 1 before the tick
        // What a close sends with the box unticked and with it ticked. The last position dialog
        // stops its output either way, heading and extrapolated position only when ticked, and the
        // DOPs dialog sends nothing in both cases.
        Bytes closeUnticked, closeTicked;
    } cases[] = {
        {kHeading, false, 1, P(0x13, 1), P(0x13, 1), 0, {}, P(0x13, 0)},
        {kLast, false, 0, P(0x37, 1), {}, 0, P(0x37, 0), P(0x37, 0)},
        {kExtrapolated, false, 0, P(0x38, 1), {}, 1, {}, P(0x38, 0)},
        {kDops, true, 0, {}, {}, 1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d.className);
        Driven b(c.d);
        const uint8_t id = c.d.id;
        EXPECT_EQ(b.Box()->isChecked(), c.boxAtDesign);
        // Set to 1 so that a showing that clears the flag can be told from one that leaves it:
        // heading keeps the 1, the other three go to 0.
        b.Flag() = 1;
        b.Open();
        ASSERT_TRUE(b.form->isVisible());
        EXPECT_EQ(b.Flag(), c.flagAfterShow);
        EXPECT_EQ(b.Sent(), c.atShow);
        // 199 ms and then 1 ms more pin the delay from both sides: a timer that is too short fails
        // the first check, one that is too long the second.
        b.clock.advance(199);
        EXPECT_EQ(b.Sent(), Bytes());
        b.clock.advance(1);
        EXPECT_EQ(b.Sent(), c.at200ms);

        b.Single()->click();
        EXPECT_EQ(b.Sent(), Q(id));
        // This 1 is also the starting value for the tick below: heading and last position clear it
        // there, the other two keep it.
        EXPECT_EQ(b.Flag(), 1);

        // The DOPs box is ticked by design. Unticking it first makes the click further down a tick
        // in every case.
        if (b.Box()->isChecked()) {
            b.Box()->click();
            EXPECT_EQ(b.Sent(), P(id, 0));
        }
        // 7 differs from the 1 sent at the showing, so P(id, 7) proves that the period is read
        // from the field.
        b.Rate()->setText("7");
        b.Box()->click();
        EXPECT_EQ(b.Sent(), P(id, 7));
        EXPECT_EQ(b.Flag(), c.flagAfterTick);
        b.Box()->click();
        EXPECT_EQ(b.Sent(), P(id, 0));

        // The box was unticked by the click before, so this is the unticked close.
        b.Close();
        EXPECT_FALSE(b.form->isVisible());
        EXPECT_EQ(b.Sent(), c.closeUnticked);

        b.Open();
        // Lets the heading dialog's second request go out now; otherwise it would still be pending
        // at the close.
        b.clock.advance(200);
        b.Box()->click();
        // Drops the requests of the showing and of the tick, so that only those of the close are
        // compared.
        b.Sent();
        b.Close();
        EXPECT_EQ(b.Sent(), c.closeTicked);
        EXPECT_TRUE(b.Box()->isChecked()); // closing leaves the box as it is
    }
}

TEST(SolutionDialogs, EveryClickInTheListClosesTheHiddenLastPositionDialogWhichStopsItsOutput) {
    Driven b(kHeading);
    // Goes through the main window's list and not through Open(), because a click there re-applies
    // every row: the ticked one is shown, the hidden ones are closed, and some dialogs send a stop
    // even when closed while hidden.
    b.Tick(b.main().CheckListBox2, b.ListItem(), true);
    EXPECT_TRUE(b.form->isVisible());
    // The rows in their order; the hidden time-mark and GLONASS time dialogs stop their outputs too.
    EXPECT_EQ(b.Sent(), Cat({P(0x13, 1), P(0x25, 0), P(0x37, 0), P(0xDB, 0)}));
    b.Tick(b.main().CheckListBox2, zc::DialogRequestRows[kExtrapolated.row].ListIndex, true);
    // No 0x13 here: the heading dialog is already visible and re-applying its row sends nothing
    // again. The 0x37 stop is still sent, since its row stays unticked.
    EXPECT_EQ(b.Sent(), Cat({P(0x25, 0), P(0x37, 0), P(0x38, 1), P(0xDB, 0)}));
    b.Tick(b.main().CheckListBox2, b.ListItem(), false);
    EXPECT_FALSE(b.form->isVisible());
    EXPECT_EQ(b.Sent(), Cat({P(0x25, 0), P(0x37, 0), P(0xDB, 0)})); // the heading dialog's box was never ticked
}

TEST(SolutionDialogs, HeadingSendsItsSecondRequestAlsoAfterACloseWithinTheFirst200ms) {
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "box ticked" : "box unticked");
        Driven b(kHeading);
        b.Open();
        // Half of the 200 ms, so the timer is still running when the dialog closes.
        b.clock.advance(100);
        if (ticked)
            b.Box()->click();
        b.Close();
        // With the box ticked, the second P(0x13, 1) comes from the tick at the field's rate of 1,
        // not from the timer. The close then adds the stop, which an unticked box does not send.
        EXPECT_EQ(b.Sent(), ticked ? Cat({P(0x13, 1), P(0x13, 1), P(0x13, 0)}) : P(0x13, 1));
        b.clock.advance(100);
        EXPECT_FALSE(b.form->isVisible());
        // The timer outlives the close: at 200 ms its request goes out although the dialog is
        // hidden, and in the ticked case after the stop.
        EXPECT_EQ(b.Sent(), P(0x13, 1));
        // A further second without output shows that the timer fires once and does not repeat.
        b.clock.advance(1000);
        EXPECT_EQ(b.Sent(), Bytes());
    }
}

TEST(SolutionDialogs, HeadingShownAgainWithinThe200msSendsNoThirdRequestLater) {
    Driven b(kHeading);
    b.Open();
    b.clock.advance(100);
    b.Close();
    b.clock.advance(50);
    // Shown again at 150 ms. The showing sends its own request at once but does not restart the
    // timer, which is still due at 200 ms from the first showing.
    b.Open(); // the timer runs on as it was started
    EXPECT_EQ(b.Sent(), Cat({P(0x13, 1), P(0x13, 1)}));
    b.clock.advance(50);
    EXPECT_EQ(b.Sent(), P(0x13, 1));
    // A timer restarted by the second showing would fire at 350 ms, which lies within this second.
    b.clock.advance(1000);
    EXPECT_EQ(b.Sent(), Bytes());
    // Once it has run, the next showing starts it again.
    b.Close();
    b.Open();
    b.clock.advance(200);
    // One request from the showing and one from the timer, both within these 200 ms.
    EXPECT_EQ(b.Sent(), Cat({P(0x13, 1), P(0x13, 1)}));
}

TEST(SolutionDialogs, RateTextsOfTheEditFields) {
    const struct {
        const char* text;
        const char* message; // English; null: none
        const char* fieldAfter;
        bool boxAfter;
        // 0 stands for a rejected text after which the box unticks itself: that untick sends the
        // stop request. With -1 the box stays ticked and the port stays silent.
        int sent; // the period sent, -1 for nothing
    } cases[] = {
        {"0", "Value range is 1 .. 255!", "1", false, 0},
        {"256", "Value range is 1 .. 255!", "1", false, 0},
        {"12a", "Interger value is required!", "12a", false, 0},
        {"", "Interger value is required!", "", true, -1},
        // Too long for an integer: the conversion's message, nothing sent, the box stays.
        {"99999999999", "'99999999999' is not a valid integer value", "99999999999", true, -1},
        {"1", nullptr, "1", true, 1},
    };
    // Only these two have a plain edit field that is checked at the tick. The two position dialogs
    // clean their spin text while it changes, see the next test.
    for (const Dialog& d : {kHeading, kDops}) {
        Driven b(d);
        b.Open();
        b.clock.advance(200);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << d.className << " \"" << c.text << '"');
            // An earlier case may have left the box ticked; from the unticked state the click
            // below is sure to be a tick. Whatever this sends is dropped by Sent() below.
            b.Box()->setChecked(false);
            b.Rate()->setText(c.text);
            b.Sent();
            b.messages->shown.clear();
            b.Box()->click();
            if (c.message) {
                // An ASSERT, because the next lines read element 0, which does not exist if no
                // message was shown.
                ASSERT_EQ(b.messages->shown.size(), 1u);
                EXPECT_EQ(b.messages->shown[0].text, c.message);
                EXPECT_EQ(b.messages->shown[0].caption, "Error");
            } else {
                EXPECT_TRUE(b.messages->shown.empty());
            }
            EXPECT_EQ(b.Rate()->text(), c.fieldAfter);
            EXPECT_EQ(b.Box()->isChecked(), c.boxAfter);
            // The period must match the number in the field: for "1" it is P(id, 1).
            EXPECT_EQ(b.Sent(), c.sent < 0 ? Bytes() : P(d.id, uint8_t(c.sent)));
        }
    }
}

TEST(SolutionDialogs, SpinTextIsCleanedOnEveryChangeAndItsValueGoesOutUnchecked) {
    const struct {
        const char* typed;
        const char* after;
        const char* message; // null: none
        // The value is read from the cleaned text: "3x0" becomes "30" and sends 30, while " 0012"
        // keeps its zeros as "0012" and sends 12.
        uint8_t sent;        // the period the box then sends
    } cases[] = {
        {"3x0", "30", nullptr, 30},
        {"256", "1", nullptr, 1},
        {"0", "1", nullptr, 1},
        {"", "1", nullptr, 1},
        {"255", "255", nullptr, 255},
        {" 0012", "0012", nullptr, 12},
        // Digits beyond any integer are out of range, not wrapped into it.
        {"4294967297", "1", nullptr, 1},
        {"99999999999999999999999999999999999999", "1", nullptr, 1},
        // No digit to read: the conversion's message; the text stays, its value is the minimum.
        {"-", "-", "'' is not a valid integer value", 1},
    };
    for (const Dialog& d : {kLast, kExtrapolated}) {
        Driven b(d);
        b.Open();
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << d.className << " \"" << c.typed << '"');
            b.Box()->setChecked(false);
            // A valid text in between makes every typed text a real change: QLineEdit reports no
            // change when it is set to the text it already has, and then nothing would be cleaned.
            b.Rate()->setText("5");
            b.messages->shown.clear();
            b.Sent();
            // The cleaning runs inside this call, in answer to the change, so the field and the
            // messages can be checked straight after it.
            b.Rate()->setText(c.typed);
            EXPECT_EQ(b.Rate()->text(), c.after);
            if (c.message) {
                ASSERT_EQ(b.messages->shown.size(), 1u);
                EXPECT_EQ(b.messages->shown[0].text, c.message);
            } else {
                EXPECT_TRUE(b.messages->shown.empty());
            }
            EXPECT_EQ(b.Sent(), Bytes()); // a change sends nothing
            // Only the tick sends. It adds no message of its own to check, since the text was
            // already brought into the range 1 .. 255 when it changed.
            b.Box()->click();
            EXPECT_EQ(b.Sent(), P(d.id, c.sent));
        }
    }
}

TEST(SolutionDialogs, SpinArrowsAndTypingStepWithinTheRange) {
    Driven b(kLast);
    b.Open();
    auto* spin = b.forms->Packet37_8441->CSpinEdit1;
    // The keys arrive one by one and each is cleaned at once: "12", then "12x" back to "12", then
    // "125". If the cleaning moved the cursor to the front, the 5 would make 512, which is out of
    // range and becomes 1.
    QTest::keyClicks(spin, "2x5"); // after the design "1": "12x5" is cleaned to "125"
    EXPECT_EQ(spin->text(), "125");
    // The arrow buttons are children of the spin edit and are found by its name with a suffix, so
    // renaming the spin edit breaks this lookup.
    auto* up = spin->findChild<QToolButton*>("CSpinEdit1_Arrows_Up");
    auto* down = spin->findChild<QToolButton*>("CSpinEdit1_Arrows_Down");
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    up->click();
    EXPECT_EQ(spin->text(), "126");
    spin->setText("255");
    // At the upper limit a step leaves the value as it is: 255 neither wraps round to 1 nor grows
    // to 256.
    up->click();
    EXPECT_EQ(spin->text(), "255");
    spin->setText("1");
    down->click();
    // The arrow button and the key must both stop at 1, so the text is checked after the two
    // together.
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->text(), "1");
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->text(), "2");
}

TEST(SolutionDialogs, TextsInBothLanguages) {
    struct Texts {
        const char* caption;
        std::vector<std::pair<const char*, const char*>> controls; // name, text
        // With seven entries in grid1, as for the last position, the first six are the titles of
        // rows 0 to 5 and the seventh, "Value", belongs in the cell (1, 0).
        std::vector<const char*> grid1, grid2; // column 0 from row 0; then (1, 0) for grid1
    };
    const struct {
        // References are enough here: they name the constants above, which live as long as the
        // program.
        const Dialog& d;
        Texts ru, en;
    } cases[] = {
        {kHeading,
         {"Путевой угол и скор. (13->41)",
          {{"Button1", "Однократ."},
           {"CheckBox2", "Периодич."},
           {"StaticText1", "Темп перед."},
           {"LabeledEdit1", "Курс, градусы"},
           {"LabeledEdit2", "Скорость, км/ч"},
           {"LabeledEdit3", "Время с начала недели,с"}},
          {},
          {}},
         {"Heading and Speed (13->41)",
          {{"Button1", "Single Update"},
           {"CheckBox2", "AutoUpdate"},
           {"StaticText1", "Update Rate"},
           {"LabeledEdit1", "Heading (degrees)"},
           {"LabeledEdit2", "Speed (km/h)"},
           {"LabeledEdit3", "GPS Time (sec)"}},
          {},
          {}}},
        {kLast,
         {"Последнее решение (37->84)",
          {{"Button1", "Однократ."}, {"CheckBox1", "Периодич."}, {"StaticText1", "Темп перед."}},
          {"Параметр", "Широта", "Долгота", "Высота, м", "Время, мс", "СКО, м", "Значение"},
          {"Пут. угол, гр", "Скор., км/ч", "Время, сек"}},
         {"Last position solution (37->84)",
          {{"Button1", "Single Update"},
           {"CheckBox1", "AutoUpdate"},
           {"StaticText1", "Update Rate"}},
          {"Parameter", "Lat", "Lon", "Alt, m", "Time, ms", "RMS, m", "Value"},
          {"Heading", "Speed, km/h", "Time, s"}}},
        {kExtrapolated,
         {"Экстраполир. координаты (38->85)", {{"Button1", "Однократ."}}, {"Параметр"}, {}},
         {"Extrapolated position (38->85)", {{"Button1", "Single Update"}}, {"Parameter"}, {}}},
        {kDops,
         {"Кол-во исп. спутников (21->60)",
          {{"Button1", "Однократ."}, {"CheckBox2", "Периодич."}, {"LabeledEdit1", "Темп перед."}},
          {"Параметр", "Кол. GPS", "Кол. GLN", "HDOP", "VDOP", "PDOP", "Значение"},
          {}},
         {"DOPs info (21->60)",
          {{"Button1", "Single Update"},
           {"CheckBox2", "AutoUpdate"},
           {"LabeledEdit1", "Update Rate"}},
          {"Parameter", "SV GPS", "SV GLN", "HDOP", "VDOP", "PDOP", "Value"},
          {}}},
    };
    // The return type is given because the branches return a QString and a plain literal, which
    // could not be deduced together.
    auto textOf = [](QWidget* w) -> QString {
        // Asked first because a labeled edit carries its title in a separate label; its own text
        // is the value in the field.
        if (auto* e = qobject_cast<zc::LabeledEdit*>(w))
            return e->Label()->text();
        if (auto* a = qobject_cast<QAbstractButton*>(w))
            return a->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        // Matches none of the expected texts, so a control of an unexpected kind fails the
        // comparison.
        return "?";
    };
    for (const auto& c : cases) {
        for (int lang : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.d.className << (lang ? " en" : " ru"));
            const Texts& t = lang ? c.en : c.ru;
            // A new program for each language and dialog, so no text can be left over from the
            // language tested before.
            Driven b(c.d, lang);
            b.Open();
            EXPECT_EQ(b.form->windowTitle(), QString::fromUtf8(t.caption));
            for (auto [name, text] : t.controls) {
                QWidget* w = zc::FindControl(*b.form, name);
                // Ends the whole test if a control is not found, since textOf() reads the widget
                // it is given.
                ASSERT_NE(w, nullptr) << name;
                EXPECT_EQ(textOf(w), QString::fromUtf8(text)) << name;
            }
            auto* g1 = b.form->findChild<zc::StringGrid*>("StringGrid1");
            // Leaves out the last entry, which belongs to column 1. Written as row + 1 < size()
            // because size() - 1 would wrap to a huge number for an empty list.
            for (size_t row = 0; row + 1 < t.grid1.size(); ++row)
                EXPECT_EQ(g1->Cell(0, int(row)), QString::fromUtf8(t.grid1[row])) << row;
            if (t.grid1.size() > 1) {
                EXPECT_EQ(g1->Cell(1, 0), QString::fromUtf8(t.grid1.back()));
            }
            // The pointer is used only inside the loop, so a dialog with no titles listed for this
            // grid does not need to have one.
            auto* g2 = b.form->findChild<zc::StringGrid*>("StringGrid2");
            for (size_t row = 0; row < t.grid2.size(); ++row)
                EXPECT_EQ(g2->Cell(0, int(row)), QString::fromUtf8(t.grid2[row])) << row;
        }
    }
}

TEST(SolutionDialogs, GridMetricsByTheDisplayScale) {
    for (double ppi : {96.0, 120.0}) {
        SCOPED_TRACE(ppi);
        const bool scaled = ppi != 96.0;
        Board b(1, 1, ppi);
        // The casts give both pointers their common base type, which a braced list in a for loop
        // needs. Both dialogs are held to the same metrics.
        for (zc::PositionSolutionForm* twin :
             {static_cast<zc::PositionSolutionForm*>(b.forms->Packet37_8441),
              static_cast<zc::PositionSolutionForm*>(b.forms->Packet38_85)}) {
            for (zc::StringGrid* g : {twin->StringGrid1, twin->StringGrid2}) {
                // Scaled, both columns take the default width.
                EXPECT_EQ(g->columnWidth(0), scaled ? 106 : 85);
                // Unscaled, the second column has its own width of 110. Scaled, it gets the
                // default 85 x 1.25 = 106.25, cut to 106, just like the first.
                EXPECT_EQ(g->columnWidth(1), scaled ? 106 : 110);
                EXPECT_EQ(g->DefaultRowHeight(), scaled ? 25 : 20);
            }
        }
        zc::Packet21_60Form& d = *b.forms->Packet21_60;
        zc::StringGrid& g = *d.StringGrid1;
        // The DOPs grid follows the same pattern: 82 and 96 unscaled, one common width of 80 for
        // both columns when scaled.
        EXPECT_EQ(g.columnWidth(0), scaled ? 80 : 82);
        EXPECT_EQ(g.columnWidth(1), scaled ? 80 : 96);
        EXPECT_EQ(g.DefaultRowHeight(), scaled ? 25 : 20);
        // Scaled, the grid's width is divided by the scale, and the controls follow the grid.
        EXPECT_EQ(g.width(), scaled ? 187 : 182);
        // The gap beside the grid is scaled and cut as well: 15 x 1.25 = 18.75 gives 18. All
        // controls in this column share the left edge.
        const int left = (scaled ? 18 : 15) + g.x() + g.width();
        EXPECT_EQ(d.Button1->x(), left);
        EXPECT_EQ(d.CheckBox2->x(), left);
        EXPECT_EQ(d.LabeledEdit1->x(), left);
        EXPECT_EQ(d.LabeledEdit1->Label()->x(), left);
        // The arrows sit directly against the right edge of the rate field, so they move with its
        // width as well as with the grid.
        EXPECT_EQ(d.UpDown1->x(), left + d.LabeledEdit1->width());
    }
}
