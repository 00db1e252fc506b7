// The three channel measurement dialogs (18 -> 48, 39 -> 87, D4 -> E4) in the program: what they
// send at show, single request, tick, untick and close, their rate checks and up-down, their
// grid layout by the channel count, and the status-bit pop-up of the channel info dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

#include "DialogFixture.h"
#include "dialogs/Packet18_4849.h"
#include "dialogs/Packet39_87.h"
#include "dialogs/PacketD4_E4.h"
#include "sim/Answers.h"
#include "sim/ChannelMeasurements.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// The expected wire bytes of a request with a period, for a link without the CRC block (the
// fixture's settings have CRC=0). The period goes in as it is: the tests here use 0, 1, 7, 12 and
// 255, none equal to the 0x10 that marks both ends of a frame.
Bytes P(uint8_t id, uint8_t period) {
    return {0x10, id, period, 0x10, 0x03};
}
// The same request without its data byte, so a test can tell a single query from a request with a
// period.
Bytes Q(uint8_t id) {
    return {0x10, id, 0x10, 0x03};
}
// Joins frames into one run of bytes, because Driven::Sent returns everything written as a flat
// run without frame borders.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& b : parts)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

// What differs between the three dialogs as far as the shared tests need it. The widget names are
// looked up at run time, and the Russian range message is not here because all three use the same
// one.
struct Dialog {
    const char* className;
    uint8_t id;
    const char* boxName;
    const char* rangeEnglish;
};
const Dialog kMeasurements = {"Packet18_4849Form", 0x18, "CheckBox2",
                              "Parameter should be from 1 to 255!"};
const Dialog kInfo = {"Packet39_87Form", 0x39, "CheckBox2", "Value range is 1 .. 255!"};
const Dialog kTech = {"PacketD4_E4Form", 0xD4, "CheckBox1", "Value range is 1 .. 255!"};

// A BINR board bound to one dialog. The member form hides Board::form, hence the qualified call in
// the initializer; through a Driven, b.form is the dialog itself and not the lookup.
struct Driven : Board {
    explicit Driven(const Dialog& d, int lang = 1) : Board(1, lang), dialog(d), form(Board::form(d.className)) {}
    QCheckBox* Box() { return form->findChild<QCheckBox*>(dialog.boxName); }
    QLineEdit* Rate() { return form->findChild<QLineEdit*>("MaskEdit1"); }
    QPushButton* Single() { return form->findChild<QPushButton*>("Button1"); }
    // A reference, so that a test can both preset and read the flag. The three form classes each
    // have their own SingleAnswerWanted, so the type is found by casts; the last cast is unchecked
    // and holds only while the dialog is one of the three above.
    uint8_t& Flag() {
        if (auto* f = qobject_cast<zc::Packet18_4849Form*>(form))
            return f->SingleAnswerWanted;
        if (auto* f = qobject_cast<zc::Packet39_87Form*>(form))
            return f->SingleAnswerWanted;
        return static_cast<zc::PacketD4_E4Form*>(form)->SingleAnswerWanted;
    }
    // Reading also empties the port's record, so each check sees just the bytes since the previous
    // call. Calls whose result is dropped serve to discard frames that are not under test.
    Bytes Sent() {
        Bytes b = port->written();
        port->clearWritten();
        return b;
    }
    Dialog dialog;
    zc::Form* form;
};

} // namespace

TEST(ChannelMeasurementDialogs, WhatEachSendsAtShowSingleTickUntickAndClose) {
    // The flag is preset to 1 before each step, so a 0 afterwards means that the step cleared it.
    // The dialogs differ on purpose here: a showing clears it in 39 alone, a tick in 18 alone, an
    // untick in 18 and 39, and D4 leaves it set throughout.
    const struct {
        Dialog d;
        int flagAfterShow;    // with 1 before the showing
        int flagAfterTick;    // with 1 before a tick in range
        int flagAfterUntick;  // with 1 before the untick
    } cases[] = {
        {kMeasurements, 1, 0, 0},
        {kInfo, 0, 1, 0},
        {kTech, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d.className);
        Driven b(c.d);
        const uint8_t id = c.d.id;
        b.Flag() = 1;
        b.form->ShowForm();
        EXPECT_EQ(b.Flag(), c.flagAfterShow);
        // A showing requests period 1 at once, with the box still unticked.
        EXPECT_EQ(b.Sent(), P(id, 1));

        b.Rate()->setText("7");
        b.Flag() = 1;
        b.Box()->click();
        EXPECT_EQ(b.Sent(), P(id, 7));
        EXPECT_EQ(b.Flag(), c.flagAfterTick);
        b.Single()->click();
        EXPECT_EQ(b.Sent(), Q(id)) << "the query carries no period, whatever went before";
        // This 1 is also the preset for the untick below. For dialog 18 the tick had cleared the
        // flag, so here it proves that the single request sets it.
        EXPECT_EQ(b.Flag(), 1);
        b.Box()->click();
        EXPECT_EQ(b.Sent(), P(id, 0));
        EXPECT_EQ(b.Flag(), c.flagAfterUntick);

        b.form->CloseForm();
        EXPECT_EQ(b.Sent(), Bytes()) << "closed unticked: the output runs on";
        b.form->ShowForm();
        b.Box()->click();
        // Drops the frames of the second showing and of the tick, leaving only what the close
        // sends.
        b.Sent();
        b.form->CloseForm();
        // Closing while ticked sends the period 0 frame twice, and the box must come back unticked
        // for the next showing.
        EXPECT_EQ(b.Sent(), Cat({P(id, 0), P(id, 0)}));
        EXPECT_FALSE(b.Box()->isChecked());
    }
}

TEST(ChannelMeasurementDialogs, RatesOutsideTheRangeAreRefusedWithTheDialogsMessage) {
    // Text is read up to the first character that is no digit, after leading blanks, so "12ab"
    // gives 12. The large values guard against narrowing: 4294967303 cut to 32 bits would pass as
    // 7, and 300 cut to a byte would go out as 44.
    const struct {
        const char* text;
        int sent; // the period sent, -1 for the range message
    } rates[] = {
        {"300", -1}, {"0", -1}, {"", -1}, {"99999999999", -1}, {"4294967303", -1}, // 2^32 + 7
        {"-5", -1},  {" 12", 12}, {"12ab", 12}, {"255", 255},
    };
    for (const Dialog& d : {kMeasurements, kInfo, kTech})
        for (int lang : {1, 0}) {
            // One dialog serves all the rates of a language, so each pass of the loop must leave
            // the box unticked for the next; otherwise the click would untick instead of tick.
            Driven b(d, lang);
            b.form->ShowForm();
            b.Sent();
            for (const auto& r : rates) {
                SCOPED_TRACE(std::string(d.className) + " rate '" + r.text + "'");
                // ErrorTexts does not clear the record, so messages of earlier rates would be
                // counted again.
                b.messages->shown.clear();
                b.Rate()->setText(r.text);
                b.Box()->click();
                if (r.sent >= 0) {
                    EXPECT_EQ(b.Sent(), P(d.id, uint8_t(r.sent)));
                    EXPECT_TRUE(b.messages->shown.empty());
                    b.Box()->click();
                    b.Sent();
                    continue;
                }
                // Comparing the whole list also proves that exactly one box was shown; ErrorTexts
                // checks its caption.
                EXPECT_EQ(b.ErrorTexts(),
                          QStringList{lang ? QString(d.rangeEnglish)
                                           : QString::fromUtf8("Введите число от 1 до 255!")});
                EXPECT_EQ(b.Rate()->text(), "1");
                EXPECT_FALSE(b.Box()->isChecked());
                // A refused tick still sends one frame, with period 0, as the box goes back to
                // unticked.
                EXPECT_EQ(b.Sent(), P(d.id, 0)) << "no wrapped period goes out";
            }
        }
}

TEST(ChannelMeasurementDialogs, UpDownKeepsTheRateWithin1To255) {
    for (const Dialog& d : {kMeasurements, kInfo, kTech}) {
        SCOPED_TRACE(d.className);
        Driven b(d);
        auto* up = b.form->findChild<QToolButton*>("UpDown1_Up");
        auto* down = b.form->findChild<QToolButton*>("UpDown1_Down");
        // Covers both limits, values already outside them and plain steps. From 300 a step up
        // lands on 255, not 301.
        const struct {
            const char* text;
            QToolButton* button;
            const char* after;
        } steps[] = {{"255", up, "255"}, {"1", down, "1"}, {"300", up, "255"},
                     {"0", up, "1"},     {"7", down, "6"}, {"7", up, "8"}};
        for (const auto& s : steps) {
            b.Rate()->setText(s.text);
            s.button->click();
            EXPECT_EQ(b.Rate()->text(), s.after) << s.text;
        }
        // The dialog is never shown here, so there is no frame of a showing to discard and any
        // byte would come from the stepping.
        EXPECT_EQ(b.Sent(), Bytes()) << "stepping sends nothing";
    }
}

TEST(ChannelMeasurementDialogs, GridLayoutByChannelCount) {
    // Up to 24 channels stand in one group, more in two side by side, which doubles the columns.
    // For 48 channels a group has 24 rows, and 25 with the title. For 33 a group counts 33 / 2 =
    // 16, but the grid has 18 rows: the title, 16 and one more for the odd channel. The info
    // dialog has 33 rows for 24 channels, more than title and channels need.
    const struct {
        const char* form;
        int count;
        int rows, rowsPerGroup, height;
        int shownColumns; // the grid is as wide as these columns and its frame
    } cases[] = {
        {"Packet18_4849Form", 24, 25, 24, 25 * 15 + 24 + 5, 13},
        {"Packet18_4849Form", 48, 25, 24, 25 * 15 + 25 + 4, 26},
        {"Packet18_4849Form", 33, 18, 16, 18 * 15 + 18 + 4, 26},
        {"Packet39_87Form", 24, 33, 24, 412, 9},
        {"Packet39_87Form", 48, 25, 24, 25 * 15 + 25 + 4, 18},
        {"Packet39_87Form", 33, 18, 16, 18 * 15 + 18 + 4, 18},
        {"PacketD4_E4Form", 24, 25, 24, 25 * 16 + 24 + 5, 7},
        {"PacketD4_E4Form", 48, 25, 24, 25 * 16 + 25 + 4, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " " << c.count);
        Board b;
        // Set before the showing, since the layout checked below is the one the dialog has after
        // ShowForm.
        b.main().Data.ChannelCount = uint8_t(c.count);
        zc::Form* f = b.form(c.form);
        f->ShowForm();
        auto* g = f->findChild<zc::StringGrid*>("StringGrid1");
        EXPECT_EQ(g->rowCount(), c.rows);
        EXPECT_EQ(g->height(), c.height);
        int width = 2 * g->frameWidth();
        for (int col = 0; col < c.shownColumns; ++col)
            width += g->columnWidth(col);
        EXPECT_EQ(g->width(), width);
        // The form has to follow the size of its grid: a visible direct child reaching past the
        // edge would be cut off.
        const QRect inside = f->rect();
        for (QWidget* w : f->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                EXPECT_TRUE(inside.contains(w->geometry())) << w->objectName().toStdString();
        // RowsPerGroup is a member of each class and not of Form, so just the cast that fits the
        // dialog runs its check.
        if (auto* m = qobject_cast<zc::Packet18_4849Form*>(f))
            EXPECT_EQ(m->RowsPerGroup, c.rowsPerGroup);
        if (auto* m = qobject_cast<zc::Packet39_87Form*>(f))
            EXPECT_EQ(m->RowsPerGroup, c.rowsPerGroup);
        if (auto* m = qobject_cast<zc::PacketD4_E4Form*>(f))
            EXPECT_EQ(m->RowsPerGroup, c.rowsPerGroup);
    }
}

TEST(ChannelMeasurementDialogs, StatusPopUpSpellsTheStatusWordOut) {
    Board b;
    b.main().Data.ChannelCount = 24;
    zc::Packet39_87Form* f = b.forms->Packet39_87;
    f->ShowForm();
    zc::StringGrid* g = f->StringGrid1;
    // 8A05 is 1000 1010 0000 0101 in binary. Column 5 is the status column of the first group and
    // column 14 that of the second, 9 columns further on; both get the same word, so a difference
    // in behaviour comes from the column and not from the content.
    g->SetCell(5, 1, "8A05");
    g->SetCell(5, 2, " ");
    g->SetCell(14, 1, "8A05");

    // The move must come before the selection: SelectCell gets no mouse position, and the pop-up
    // opens at the last one, 20 pixels to the right.
    f->StringGrid1MouseMove(30, 40);
    f->StringGrid1SelectCell(5, 1);
    ASSERT_TRUE(f->mSign->isVisibleTo(f));
    const QStringList lines = zc::test::Lines(f->mSign);
    // A heading, 16 bit lines and the empty piece after the last line break.
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], "bit = val - descr");
    EXPECT_EQ(lines[1], " 00 = 1 - SN");
    EXPECT_EQ(lines[2], " 01 = 0 - meas");
    EXPECT_EQ(lines[16], " 15 = 1 - RAIM block");
    EXPECT_EQ(lines[17], "");
    QString bits;
    // In " 00 = 1 - SN" the character at index 6 is the bit's value. Bit 0 comes first, so the
    // string reads in the reverse of the usual binary notation.
    for (int n = 0; n < 16; ++n)
        bits += lines[1 + n][6];
    EXPECT_EQ(bits, "1010000001010001"); // bits 0, 2, 9, 11 and 15
    EXPECT_EQ(f->mSign->geometry(), QRect(g->pos() + QPoint(50, 40), QSize(160, 270)));

    // Small moves keep it, a move of 2 pixels hides it.
    f->StringGrid1MouseMove(31, 41);
    EXPECT_TRUE(f->mSign->isVisibleTo(f));
    f->StringGrid1MouseMove(33, 41);
    EXPECT_FALSE(f->mSign->isVisibleTo(f));

    // Low in the grid the pop-up ends 3 pixels above the grid's bottom.
    f->StringGrid1MouseMove(30, 300);
    f->StringGrid1SelectCell(5, 1);
    // The grid is 412 pixels high for 24 channels, so a pop-up of 270 starting at 300 would run
    // past it. It is moved up to 412 - 273 = 139.
    EXPECT_EQ(f->mSign->geometry(),
              QRect(g->pos() + QPoint(50, g->height() - 273), QSize(160, 270)));

    // The second group's status column and other columns hide it; a blank cell opens nothing.
    f->StringGrid1SelectCell(14, 1);
    EXPECT_FALSE(f->mSign->isVisibleTo(f));
    f->StringGrid1SelectCell(5, 2);
    EXPECT_FALSE(f->mSign->isVisibleTo(f));
    // Opens the pop-up again, as the check of column 3 would otherwise pass with it already
    // hidden.
    f->StringGrid1SelectCell(5, 1);
    f->StringGrid1SelectCell(3, 1);
    EXPECT_FALSE(f->mSign->isVisibleTo(f));
}

TEST(ChannelMeasurementDialogs, GridTitlesInBothLanguages) {
    for (int lang : {1, 0}) {
        Board b(1, lang);
        b.main().Data.ChannelCount = 24;
        // Row 0 holds the titles. The dialog is shown first, so that the text read is the one in
        // place after a showing in this language.
        auto title = [&](const char* form, int column) {
            zc::Form* f = b.form(form);
            f->ShowForm();
            return f->findChild<zc::StringGrid*>("StringGrid1")->Cell(column, 0);
        };
        auto t = [&](const char* en, const char* ru) { return QString::fromUtf8(lang ? en : ru); };
        EXPECT_EQ(title("Packet18_4849Form", 8), t("PsDelay", "Псевдод."));
        // Column 21 is column 8 of the second group, 13 further on. With 24 channels the grid is
        // only as wide as the first group, yet the second group's titles must be set too, as the
        // columns 17 and 13 below also check.
        EXPECT_EQ(title("Packet18_4849Form", 21), t("PsDelay", "Псевдод."));
        EXPECT_EQ(title("Packet39_87Form", 17), t("reserved", "Призн. д."));
        EXPECT_EQ(title("PacketD4_E4Form", 13), t("PD", "Приращ."));
    }
}

// With ZC_DIALOG_SCREENSHOTS set to a folder: the three dialogs filled with the simulator's
// answers for 24 and 48 channels, in both languages at 96 and 120 pixels per inch.
TEST(ChannelMeasurementDialogs, FilledScreenshots) {
    const QString dir = qEnvironmentVariable("ZC_DIALOG_SCREENSHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZC_DIALOG_SCREENSHOTS names no folder";
    QDir().mkpath(dir);
    for (double ppi : {96.0, 120.0})
        for (int lang : {1, 0})
            for (int count : {24, 48}) {
                Board b(1, lang, ppi);
                b.main().Data.ChannelCount = uint8_t(count);
                zc::sim::Receiver r;
                // The simulated receiver must have the same channel count as the program, so that
                // its answers fit the grids laid out at the showing.
                r.identity.channels = uint8_t(count);
                for (const char* name : {"Packet18_4849Form", "Packet39_87Form", "PacketD4_E4Form"})
                    b.form(name)->ShowForm();
                b.Decode(0x48, zc::sim::channelMeasurementsData(r));
                b.Decode(0x87, zc::sim::channelInfoData(r));
                b.Decode(0xE4, zc::sim::techMeasurementsData(r));
                b.clock.advance(100);
                for (const char* name : {"Packet18_4849Form", "Packet39_87Form", "PacketD4_E4Form"}) {
                    zc::Form* f = b.form(name);
                    // Gives names such as Packet39_87-filled48-ru-120dpi.png, distinct for each of
                    // the 24 pictures, so none overwrites another.
                    const QString file = QString("%1-filled%2-%3-%4dpi.png")
                                             .arg(QString(name).remove("Form"))
                                             .arg(count)
                                             .arg(lang ? "en" : "ru")
                                             .arg(int(ppi));
                    EXPECT_TRUE(f->grab().save(QDir(dir).filePath(file)));
                }
            }
}
