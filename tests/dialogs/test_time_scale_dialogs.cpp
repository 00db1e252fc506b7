// The time mark (25 -> 53), time-scale shifts (1E -> 74) and time and frequency (1F -> 72)
// dialogs: what they send at show, by their controls and at close, their texts in both
// languages, and their grids hidden at every showing until an answer comes.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include "DialogFixture.h"
#include "dialogs/Packet1E_74.h"
#include "dialogs/Packet1F_72.h"
#include "dialogs/Packet25_53.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// Reads and clears in one go, so each call returns only the bytes written since the previous one.
// The table test relies on this twice per case: once to drop what the setup sent, once to take
// what the step sent.
Bytes Sent(Board& b) {
    Bytes w = b.port->written();
    b.port->clearWritten();
    return w;
}

// In all these frames the request number follows 0x10, then come the data, and 0x10 0x03 closes.
// The data byte is 1 for on and 0 for off; the shifts query has no data and is therefore four
// bytes long.
const Bytes kMarkOn = {0x10, 0x25, 0x01, 0x10, 0x03};
const Bytes kMarkOff = {0x10, 0x25, 0x00, 0x10, 0x03};
const Bytes kShiftsQuery = {0x10, 0x1E, 0x10, 0x03};
const Bytes kTfOn = {0x10, 0x1F, 0x01, 0x10, 0x03};
const Bytes kTfOff = {0x10, 0x1F, 0x00, 0x10, 0x03};

// The port gives back one run of bytes with no frame boundaries, so two equal requests are
// expected as two whole frames end to end.
Bytes Twice(const Bytes& b) {
    Bytes t = b;
    t.insert(t.end(), b.begin(), b.end());
    return t;
}

} // namespace

TEST(TimeScaleDialogs, RequestsAreByteExact) {
    using Step = std::function<void(Board&)>;
    // These take the board as an argument because each case builds its own, and the dialog
    // pointers belong to that board.
    auto mark = [](Board& b) { return b.forms->Packet25_53; };
    auto shifts = [](Board& b) { return b.forms->Packet1E_74; };
    auto tf = [](Board& b) { return b.forms->Packet1F_72; };
    const struct {
        const char* what;
        // May be null when the case needs no setup; the loop checks before calling it.
        Step before; // not recorded
        Step step;
        Bytes sent;
    } cases[] = {
        {"time mark opened", nullptr, [&](Board& b) { mark(b)->show(); }, kMarkOn},
        {"time mark closed", [&](Board& b) { mark(b)->show(); },
         [&](Board& b) { mark(b)->CloseForm(); }, kMarkOff},
        {"time mark cancel clicked twice", [&](Board& b) { mark(b)->show(); },
         [&](Board& b) {
             // The second click lands on a button that is already selected and still has to send,
             // so the request hangs on the click and not on a change of the selection.
             QTest::mouseClick(mark(b)->RadioButton2, Qt::LeftButton);
             QTest::mouseClick(mark(b)->RadioButton2, Qt::LeftButton);
         },
         Twice(kMarkOff)},
        {"time mark on clicked while on", [&](Board& b) { mark(b)->show(); },
         [&](Board& b) { QTest::mouseClick(mark(b)->RadioButton1, Qt::LeftButton); }, kMarkOn},
        {"time mark buttons set from code",
         [&](Board& b) { mark(b)->show(); },
         [&](Board& b) {
             // Selecting from code must stay silent. The dialog's own selection changes at show
             // and at close, and a request tied to the checked state could add frames beyond the
             // single one expected there.
             mark(b)->RadioButton2->setChecked(true);
             mark(b)->RadioButton1->setChecked(true);
         },
         {}},
        {"shifts opened", nullptr, [&](Board& b) { shifts(b)->show(); }, kShiftsQuery},
        {"shifts request pressed", [&](Board& b) { shifts(b)->show(); },
         [&](Board& b) { shifts(b)->Button1->click(); }, kShiftsQuery},
        {"shifts closed",
         [&](Board& b) { shifts(b)->show(); },
         [&](Board& b) { shifts(b)->CloseForm(); },
         {}},
        {"time and frequency opened twice", nullptr,
         [&](Board& b) {
             // The close in the middle adds no bytes: two showings give exactly two "on" frames.
             tf(b)->show();
             tf(b)->CloseForm();
             tf(b)->show();
         },
         Twice(kTfOn)},
        {"time and frequency closed",
         [&](Board& b) { tf(b)->show(); },
         [&](Board& b) { tf(b)->CloseForm(); },
         {}},
        {"time and frequency buttons", [&](Board& b) { tf(b)->show(); },
         [&](Board& b) {
             // Off is pressed before on, and the expected bytes below follow that order.
             tf(b)->Button2->click();
             tf(b)->Button1->click();
         },
         [] {
             // Gives 10 1F 00 10 03 10 1F 01 10 03.
             Bytes b = kTfOff;
             b.insert(b.end(), kTfOn.begin(), kTfOn.end());
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh board for each case keeps dialog state and unread bytes from leaking into the
        // next one.
        Board b;
        if (c.before)
            c.before(b);
        // Drops the bytes of the setup. For "time mark closed" that is the "on" frame from the
        // showing, which leaves only the "off" frame to compare.
        Sent(b);
        c.step(b);
        EXPECT_EQ(Sent(b), c.sent);
    }
}

TEST(TimeScaleDialogs, TheTimeMarkSelectsItsButtonsAtShowAndClose) {
    Board b;
    zc::Packet25_53Form& d = *b.forms->Packet25_53;
    d.show();
    EXPECT_TRUE(d.RadioButton1->isChecked());
    d.CloseForm();
    EXPECT_TRUE(d.RadioButton2->isChecked());
    // One CloseForm call must be counted once under the form's name.
    EXPECT_EQ(b.closes["Packet25_53Form"], 1);
}

TEST(TimeScaleDialogs, EveryShowingHidesTheGridUntilAnAnswerComes) {
    const struct {
        const char* form;
        uint8_t answer;
        size_t size;
    } cases[] = {{"Packet25_53Form", 0x53, 17},
                 {"Packet1E_74Form", 0x74, 51},
                 {"Packet1F_72Form", 0x72, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Board b;
        zc::Form* f = b.form(c.form);
        // Looked up by object name through the common form type, so one loop body serves all three
        // dialogs.
        auto* grid = f->findChild<zc::StringGrid*>("StringGrid1");
        f->show();
        EXPECT_FALSE(grid->isVisible());
        // Zeros of the listed size are enough, since only the arrival of an answer matters here
        // and not its values.
        b.Decode(c.answer, Bytes(c.size, 0x00));
        EXPECT_TRUE(grid->isVisible());
        // Cells are addressed column first, so this is the value column of row 2, read after the
        // answer has filled it.
        const QString kept = grid->Cell(1, 2);
        f->CloseForm();
        f->show();
        // Hiding the grid keeps the values of the previous showing from passing for a new answer,
        // because the cells themselves are not cleared.
        EXPECT_FALSE(grid->isVisible());
        EXPECT_EQ(grid->Cell(1, 2), kept); // the values stay in the cells
    }
}

TEST(TimeScaleDialogs, TextsFollowTheLanguage) {
    const struct {
        int lang;
        QStringList shifts, tf; // button texts, then titles of rows 0, 1 and 9 / 0, 3 and 8
    } cases[] = {
        {1,
         {"Request", "Parametr", "Value", "GPS time <-> device time shift, ms", "UTC(SU) time"},
         {"Enable output", "Disable output", "Parameter", "Value", "PPS time scale", "Reserve"}},
        {0,
         {QString::fromUtf8("Запрос"), QString::fromUtf8("Параметр"), QString::fromUtf8("Значение"),
          QString::fromUtf8("Отклон. шк. GPS от шк. приб, мс"), QString::fromUtf8("Время UTC(SU)")},
         {QString::fromUtf8("Включить выдачу"), QString::fromUtf8("Отмена выдачи"),
          QString::fromUtf8("Параметр"), QString::fromUtf8("Значение"),
          QString::fromUtf8("Тип шкалы времени"), QString::fromUtf8("Резерв")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        Board b(1, c.lang);
        zc::Packet1E_74Form& s = *b.forms->Packet1E_74;
        s.show();
        const zc::StringGrid& sg = *s.StringGrid1;
        // The lists are compared whole, so their order must match the table: the button, both
        // headings of row 0, then the titles of rows 1 and 9.
        EXPECT_EQ(QStringList({s.Button1->text(), sg.Cell(0, 0), sg.Cell(1, 0), sg.Cell(0, 1),
                               sg.Cell(0, 9)}),
                  c.shifts);
        zc::Packet1F_72Form& t = *b.forms->Packet1F_72;
        t.show();
        const zc::StringGrid& tg = *t.StringGrid1;
        EXPECT_EQ(QStringList({t.Button1->text(), t.Button2->text(), tg.Cell(0, 0), tg.Cell(1, 0),
                               tg.Cell(0, 3), tg.Cell(0, 8)}),
                  c.tf);
        // The time mark is Russian in both languages.
        zc::Packet25_53Form& m = *b.forms->Packet25_53;
        m.show();
        EXPECT_EQ(m.RadioButton1->text(), QString::fromUtf8("Включить выдачу"));
        EXPECT_EQ(m.StringGrid1->Cell(0, 3), QString::fromUtf8("Отклон. О.Г."));
        EXPECT_EQ(m.windowTitle(), QString::fromUtf8("Оцифровка метки времени (25->53)"));
    }
}
