// The position solutions 0x84 and 0x85 in their twin dialogs, the heading and speed 0x41 in the
// dialogs that are visible, and the periodic boxes these answers and 0x60 leave.
#include <gtest/gtest.h>

#include <QCheckBox>

#include <cmath>
#include <limits>
#include <optional>

#include "DecoderFixture.h"
#include "dialogs/Packet13_41.h"
#include "dialogs/Packet21_60.h"
#include "dialogs/Packet37_8441.h"
#include "dialogs/Packet38_85.h"

using namespace zc;
using namespace zc::test;

namespace {

// Decoded answers are fed through a DecoderFixture, and the cells and check boxes they leave in
// the dialogs are compared with the expected texts. Twin picks the dialog that belongs to an
// answer id, and Rows flattens its first grid for one comparison. To prove that nothing else was
// touched, a snapshot from Written() is taken just before the answer and another after it, and
// Without strips the keys that may differ from both. Any set-up that changes a widget therefore
// has to come before the first snapshot.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Any id other than 0x84 yields the dialog of 0x85, so callers pass only these two.
PositionSolutionForm& Twin(DecoderFixture& f, uint8_t id) {
    if (id == 0x84)
        return *f.forms->Packet37_8441;
    return *f.forms->Packet38_85;
}

// Rows 1 to 5 of the twin's StringGrid1 as "title|value".
QStringList Rows(PositionSolutionForm& d) {
    QStringList rows;
    // Grid row r lands at list index r - 1, so got[3] in the tests below is row 4, the time.
    for (int r = 1; r <= 5; ++r)
        rows << d.StringGrid1->Cell(0, r) + "|" + d.StringGrid1->Cell(1, r);
    return rows;
}

// What a snapshot holds beyond the keys that start with one of `prefixes`.
std::map<QString, QString> Without(std::map<QString, QString> s, const QStringList& prefixes) {
    // The map is taken by value, so the caller's snapshot stays whole and can be filtered again
    // with other prefixes.
    for (auto it = s.begin(); it != s.end();) {
        bool drop = false;
        for (const QString& p : prefixes)
            drop = drop || it->first.startsWith(p);
        // erase() returns the entry after the removed one, so the iterator moves on by itself only
        // when the entry is kept; advancing in both cases would skip entries.
        it = drop ? s.erase(it) : ++it;
    }
    return s;
}

} // namespace

TEST(Solution, AnswersAsATableOfFrames) {
    const QString d = QString::fromUtf8("°");
    // Rows 4 and 5 keep the titles the dialog gave them: the design's, as it was never shown.
    const QString T4 = QString::fromUtf8("Время, мс|"), T5 = QString::fromUtf8("СКО, м|");
    // Horizontal coordinates above 100 in size are shown as whole metres, others as radians turned
    // into degrees and minutes. For example 0.5 rad is 28.64789°, and 0.64789 * 60 gives
    // 28°38.87339. Exactly 100.0 still counts as an angle, but its 5729 degrees don't fit the
    // field, hence the asterisks.
    struct Case {
        const char* what;
        bool english;
        uint8_t id;
        // When empty, the answer under test is the first one and meets the titles of the design;
        // when set, it has to replace the titles the earlier answer left.
        std::optional<Bytes> before; // an answer of the same id decoded first
        Bytes data;
        bool crc; // with the CRC block, in CRC mode
        QStringList rows;
    } cases[] = {
        {"rectangular, truncated toward zero",
         true,
         0x84,
         {},
         SolutionData(850.7, -200.9, 250.1234, 1234.5678L, 3.25f),
         false,
         {"X|850 m", "Y|-200 m", "Z|250.123", T4 + "1234.568", T5 + "3.25"}},
        {"rectangular in Russian",
         false,
         0x85,
         {},
         SolutionData(-1234.9, 101.5, -0.25),
         false,
         {QString::fromUtf8("X|-1234 м"), QString::fromUtf8("Y|101 м"), "Z|-0.250", T4 + "1.500",
          T5 + "2.50"}},
        {"exactly 100.0 is a latitude",
         true,
         0x84,
         {},
         SolutionData(100.0, 0.5, 12.5),
         false,
         {"Lat|***" + d + "**.*****N   ", "Lon| 28" + d + "38.87339E   ", "Alt, m|12.500",
          T4 + "1.500", T5 + "2.50"}},
        {"exactly -100.0 too",
         true,
         0x85,
         {},
         SolutionData(-100.0, -0.5, 12.5),
         false,
         {"Lat|***" + d + "**.*****S   ", "Lon| 28" + d + "38.87339W   ", "Alt, m|12.500",
          T4 + "1.500", T5 + "2.50"}},
        {"geodetic after rectangular restores the titles, Russian",
         false,
         0x84,
         SolutionData(2850000.0, 2200000.0, 5000000.0),
         SolutionData(0.5, -1.0, 156.25),
         false,
         {QString::fromUtf8("Широта| 28°38.87339N   "),
          QString::fromUtf8("Долгота| 57°17.74677W   "), QString::fromUtf8("Высота, м|156.250"),
          T4 + "1.500", T5 + "2.50"}},
        {"L 46 like L 42",
         true,
         0x85,
         {},
         SolutionData(850.7, -200.9, 250.1234, 1234.5678L, 3.25f),
         true,
         {"X|850 m", "Y|-200 m", "Z|250.123", T4 + "1234.568", T5 + "3.25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps titles and ticks of one case from leaking into the
        // next, and sets the language.
        DecoderFixture f(c.english ? kEnglishIni : kRussianIni);
        if (c.before)
            f.Decode(c.id, *c.before);
        // Snapshot keys begin with the form's object name and a slash.
        const QString form = Twin(f, c.id).objectName() + "/";
        // Only the answer's own dialog changes: its grid, and its box, which the answer ticks.
        const QStringList changing = {form + "StringGrid1", form + "CheckBox1/checked"};
        // Taken after the optional earlier answer, so that only the effects of the answer under
        // test can show up as a difference.
        const auto before = Without(f.Written(), changing);
        f.Decode(c.id, c.data, c.crc, c.crc);
        EXPECT_EQ(f.Errors(), 0u);
        EXPECT_EQ(Rows(Twin(f, c.id)), c.rows);
        // No single request is marked here, so the answer counts as a periodic one and ticks the
        // box.
        EXPECT_TRUE(Twin(f, c.id).CheckBox1->isChecked());
        EXPECT_TRUE(Without(f.Written(), changing) == before) << "another dialog was written";
    }
}

TEST(Solution, ValuesThatAreNotFiniteLeaveTheirCellsAndHugeOnesShowEveryDigit) {
    DecoderFixture f;
    PositionSolutionForm& d = *f.forms->Packet37_8441;
    // Finite values fill all five rows first, so a cell that is kept can be told from one that was
    // never written.
    f.Decode(0x84, SolutionData(0.5, 0.5, 10.0));
    const QStringList before = Rows(d);

    // Each value is judged alone: only the longitude is finite, so row 2 turns from east to west
    // while the other four rows stay.
    f.Decode(0x84, SolutionData(kNaN, -0.5, kNaN, std::numeric_limits<long double>::quiet_NaN(),
                                std::numeric_limits<float>::infinity()));
    QStringList got = Rows(d);
    EXPECT_EQ(got[0], before[0]); // NaN is not rectangular, and has no angle
    EXPECT_NE(got[1], before[1]);
    EXPECT_EQ(got[2], before[2]);
    EXPECT_EQ(got[3], before[3]);
    EXPECT_EQ(got[4], before[4]);

    f.Decode(0x84, SolutionData(kInf, 3e9, -1e300, std::ldexp(1.0L, 3000))); // beyond any double
    got = Rows(d);
    // Infinity does exceed 100, so the title becomes X, while the value part after the bar is
    // still the latitude text shown before.
    EXPECT_EQ(got[0], "X|" + before[0].section('|', 1)); // no whole metres of infinity
    // 3e9 is above 2147483647, so the whole metres must not pass through a 32-bit integer.
    EXPECT_EQ(got[1], "Y|3000000000 m");
    // One minus sign, 301 digits and ".000".
    EXPECT_EQ(d.StringGrid1->Cell(1, 3).size(), 1 + 301 + 4); // "%.3lf" of -1e300
    const QString time = d.StringGrid1->Cell(1, 4);
    EXPECT_EQ(time.size(), 904 + 4); // "%.3Lf" of 2^3000, 904 digits
    // A power of two is exact in a long double, so its first and last digits can both be checked;
    // a detour through double would give infinity.
    EXPECT_TRUE(time.startsWith("1230231922161117176")) << time.left(20).toStdString();
    EXPECT_TRUE(time.endsWith("376.000"));
    EXPECT_EQ(f.Errors(), 0u);
}

TEST(Solution, HeadingAndSpeedFillOnlyTheVisibleDialogs) {
    const struct {
        const char* what;
        bool heading, last, extrapolated; // visible
    } cases[] = {
        {"heading dialog", true, false, false},
        {"only the last position dialog", false, true, false},
        {"both twins", false, true, true},
        {"none", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DecoderFixture f;
        Packet13_41Form& h = *f.forms->Packet13_41;
        h.setVisible(c.heading);
        f.forms->Packet37_8441->setVisible(c.last);
        f.forms->Packet38_85->setVisible(c.extrapolated);
        // Taken after the visibility is set, so both snapshots see the same dialogs shown.
        const auto before = f.Written();
        f.Decode(0x41, HeadingSpeedData(123.456789f, 5.25f, -345600));
        auto after = f.Written();

        const QStringList heading = {h.LabeledEdit1->text(), h.LabeledEdit2->text(),
                                     h.LabeledEdit3->text()};
        // The heading is a float, and the nearest one to 123.456789 prints as 123.45679 with five
        // decimals.
        const QStringList shown = {"123.45679", "5.250", "-345600"};
        EXPECT_EQ(heading, c.heading ? shown : QStringList({"", "", ""}));
        // The box follows the answers only while the dialog shows them.
        EXPECT_EQ(h.CheckBox2->isChecked(), c.heading);
        // The braced list needs one element type, hence the casts of both forms to their common
        // base.
        for (PositionSolutionForm* twin :
             {static_cast<PositionSolutionForm*>(f.forms->Packet37_8441),
              static_cast<PositionSolutionForm*>(f.forms->Packet38_85)}) {
            SCOPED_TRACE(twin->objectName().toStdString());
            const QStringList grid2 = {twin->StringGrid2->Cell(1, 0), twin->StringGrid2->Cell(1, 1),
                                       twin->StringGrid2->Cell(1, 2)};
            EXPECT_EQ(grid2, twin->isVisible() ? shown : QStringList({"", "", ""}));
            // The heading answer fills the twins' second grid but never ticks their box, which
            // follows 0x84 and 0x85 only.
            EXPECT_FALSE(twin->CheckBox1->isChecked());
        }
        // Nothing else changes.
        const QStringList written = {"Packet13_41Form/LabeledEdit", "Packet13_41Form/CheckBox2",
                                     "Packet37_8441Form/StringGrid2",
                                     "Packet38_85Form/StringGrid2"};
        // The same prefixes are removed from both snapshots; each stands for several keys, as
        // LabeledEdit does for the three edits.
        EXPECT_TRUE(Without(after, written) == Without(before, written));
    }

    // Not finite: the heading and speed keep what they showed.
    DecoderFixture f;
    Packet13_41Form& h = *f.forms->Packet13_41;
    // A hidden dialog takes nothing from 0x41, so without this the edits would stay empty.
    h.show();
    f.Decode(0x41, HeadingSpeedData(90.0f, 1.0f, 7));
    f.Decode(0x41, HeadingSpeedData(std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(), 8));
    EXPECT_EQ(h.LabeledEdit1->text(), "90.00000");
    EXPECT_EQ(h.LabeledEdit2->text(), "1.000");
    // The third value is an integer and is written even when the two floats beside it are skipped.
    EXPECT_EQ(h.LabeledEdit3->text(), "8");
}

TEST(Solution, PeriodicBoxesAfterTheAnswers) {
    struct Answer {
        uint8_t id;
        Bytes data;
    };
    const Answer kAnswers[] = {{0x41, HeadingSpeedData(1.0f, 2.0f, 3)},
                               {0x84, SolutionData(0.5, 0.5, 1.0)},
                               {0x85, SolutionData(0.5, 0.5, 1.0)}};
    for (const Answer& a : kAnswers) {
        SCOPED_TRACE(testing::Message() << std::hex << int(a.id));
        DecoderFixture f;
        uint8_t* flag;
        QCheckBox* box;
        if (a.id == 0x41) {
            // 0x41 reaches this dialog only while it is visible, so it must be shown before the
            // first answer.
            f.forms->Packet13_41->show();
            flag = &f.forms->Packet13_41->SingleAnswerWanted;
            box = f.forms->Packet13_41->CheckBox2;
        } else {
            flag = &Twin(f, a.id).SingleAnswerWanted; // hidden: the rule holds all the same
            box = Twin(f, a.id).CheckBox1;
        }
        *flag = 1;
        // The first answer uses up the flag and leaves the box unticked; the second finds the flag
        // at 0 and ticks it.
        f.Decode(a.id, a.data);
        EXPECT_EQ(*flag, 0); // the answer to a single request leaves the box
        EXPECT_FALSE(box->isChecked());
        f.Decode(a.id, a.data);
        EXPECT_TRUE(box->isChecked());
    }

    // The DOP dialog's box is never changed by an answer; the flag is cleared.
    DecoderFixture f;
    Packet21_60Form& dops = *f.forms->Packet21_60;
    // Both starting states are tried, since a box that was always ticked or always cleared would
    // pass one of them.
    for (bool ticked : {true, false}) {
        dops.CheckBox2->setChecked(ticked);
        dops.SingleAnswerWanted = 1;
        f.Decode(0x60, DopsData(7, 5, 3.0f, 4.0f));
        EXPECT_EQ(dops.SingleAnswerWanted, 0);
        EXPECT_EQ(dops.CheckBox2->isChecked(), ticked);
        f.Decode(0x60, DopsData(7, 5, 3.0f, 4.0f));
        EXPECT_EQ(dops.CheckBox2->isChecked(), ticked);
    }
}
