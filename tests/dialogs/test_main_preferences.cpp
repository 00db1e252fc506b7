// The main preferences dialog: what showing it and each group's set send, the checks of the typed
// values, the cleaning of the filtration text, the lists of both languages and the enabled
// controls of each group.
#include <gtest/gtest.h>

#include <QTest>

#include <cstring>
#include <functional>
#include <string>

#include "DialogFixture.h"
#include "dialogs/Packet0d_51.h"
#include "ui/Layout.h"

using zc::Packet0d_51Form;
using zc::test::Board;
using zc::test::Bytes;

namespace {

// Builds the frame a filtration request should have: the four bytes of the float go in raw, in the
// host's byte order, between 10 0D 04 and the closing 10 03. On a little-endian machine 0.5f is
// 0x3F000000, so the frame is 10 0D 04 00 00 00 3F 10 03.
Bytes F32Set(float v) {
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    return {0x10, 0x0D, 0x04, b[0], b[1], b[2], b[3], 0x10, 0x03};
}

// A 0D request with no data, expected as the sole write when the form is shown.
const Bytes kQuery = {0x10, 0x0D, 0x10, 0x03};
const QString kIntegerError = "'%1' is not a valid integer value";

// The arguments follow the order of the bytes in the request, not the numbers of the fields:
// elevation is LabeledEdit8, SNR is LabeledEdit11, RMS is LabeledEdit9. So 10, 30, 150 becomes 0A
// 1E 96 00: one byte each for the first two, then two bytes for the RMS, low byte first.
void Masks(Packet0d_51Form* d, const char* elevation, const char* snr, const char* rms) {
    d->RadioGroup1->Item(2)->click();
    d->LabeledEdit8->setText(elevation);
    d->LabeledEdit11->setText(snr);
    d->LabeledEdit9->setText(rms);
}

// The text passes through the field's own cleaning before Apply reads it, so give a text that the
// cleaning leaves alone, such as "-12.25".
void Filtration(Packet0d_51Form* d, const QString& text) {
    d->RadioGroup1->Item(3)->click();
    d->LabeledEdit10->setText(text);
}

} // namespace

// Besides plain values the table pins the edges of the checks. 4294967446 is 2^32 + 150, so a
// conversion that wrapped to 32 bits would accept it as 150. An empty field ends the request
// without a message, and an empty elevation does so before the RMS is looked at, which is why
// 99999 stays in its field. After a value out of range the field reads 5, 25 or 200.
TEST(MainPreferences, RequestsOfEachGroupAndTheChecksOfTheTypedValues) {
    // A one and 39 zeros, 1e39: above a float's range but well within a double's.
    const QString forty = "1" + QString(39, '0');
    const QString f32Max = "34" + QString(37, '0');   // 3.4e38: the largest the field takes
    const QString aboveF32 = "35" + QString(37, '0'); // 39 digits, beyond the float's range
    // 400 nines exceed even a double (about 1.8e308). The dialog must still answer with the range
    // message, not call the text an invalid number.
    const QString hundreds = "-" + QString(400, '9');
    const struct {
        const char* what;
        int lang;
        std::function<void(Packet0d_51Form*)> act; // then Apply
        // Left empty where the input is refused, so that the comparison also proves that nothing
        // was sent.
        std::vector<Bytes> sent;                   // after the query of the showing
        QStringList messages;
        // Null when the case does not look at a field afterwards.
        const char* field = nullptr; // a field's text afterwards
        const char* fieldText = nullptr;
    } cases[] = {
        {"no group chosen", 1, [](Packet0d_51Form*) {}, {}, {}},
        {"datum item 5",
         1,
         [](Packet0d_51Form* d) {
             d->RadioGroup1->Item(0)->click();
             d->ComboBox1->setCurrentIndex(5);
         },
         {{0x10, 0x0D, 0x01, 0xF9, 0x10, 0x03}},
         {}},
        {"datum item 6 is 255",
         1,
         [](Packet0d_51Form* d) {
             // The codes do not simply follow the index: item 5 is 249 (F9), but the next one is
             // 255 (FF), not 250.
             d->RadioGroup1->Item(0)->click();
             d->ComboBox1->setCurrentIndex(6);
         },
         {{0x10, 0x0D, 0x01, 0xFF, 0x10, 0x03}},
         {}},
        {"datum 254 in Russian",
         0,
         [](Packet0d_51Form* d) {
             d->RadioGroup1->Item(0)->click();
             // Index 11 exists in the Russian list alone; the English one ends at index 10.
             d->ComboBox1->setCurrentIndex(11);
         },
         {{0x10, 0x0D, 0x01, 0xFE, 0x10, 0x03}},
         {}},
        {"system item 3",
         1,
         [](Packet0d_51Form* d) {
             d->RadioGroup1->Item(1)->click();
             // The byte sent is the number that opens the item's text, 10 (0A), not the index 3.
             d->ComboBox2->setCurrentIndex(3);
         },
         {{0x10, 0x0D, 0x02, 0x0A, 0x10, 0x03}},
         {}},
        {"system item 6 is Galileo",
         1,
         [](Packet0d_51Form* d) {
             d->RadioGroup1->Item(1)->click();
             d->ComboBox2->setCurrentIndex(6);
         },
         {{0x10, 0x0D, 0x02, 0x03, 0x10, 0x03}},
         {}},
        {"masks 10, 30, 150",
         1,
         [](Packet0d_51Form* d) { Masks(d, "10", "30", "150"); },
         {{0x10, 0x0D, 0x03, 0x0A, 0x1E, 0x96, 0x00, 0x10, 0x03}},
         {}},
        {"masks at their upper bounds",
         1,
         [](Packet0d_51Form* d) { Masks(d, "90", "255", "32767"); },
         {{0x10, 0x0D, 0x03, 0x5A, 0xFF, 0xFF, 0x7F, 0x10, 0x03}},
         {}},
        {"elevation 95",
         1,
         [](Packet0d_51Form* d) { Masks(d, "95", "30", "150"); },
         {},
         {"Value range is [0 .. 90]!"},
         "LabeledEdit8",
         "5"},
        {"elevation 95 in Russian",
         0,
         [](Packet0d_51Form* d) { Masks(d, "95", "30", "150"); },
         {},
         {"Введите число от [0 до 90]!"},
         "LabeledEdit8",
         "5"},
        {"SNR 256",
         1,
         [](Packet0d_51Form* d) { Masks(d, "10", "256", "150"); },
         {},
         {"Value range is [0 .. 255]!"},
         "LabeledEdit11",
         "25"},
        {"RMS 32768 in Russian",
         0,
         [](Packet0d_51Form* d) { Masks(d, "10", "30", "32768"); },
         {},
         {"Введите число от [0 до 32767]!"},
         "LabeledEdit9",
         "200"},
        {"RMS beyond 32 bits is out of range, not wrapped",
         1,
         [](Packet0d_51Form* d) { Masks(d, "10", "30", "4294967446"); },
         {},
         {"Value range is [0 .. 32767]!"},
         "LabeledEdit9",
         "200"},
        {"elevation of 30 digits is out of range",
         1,
         [](Packet0d_51Form* d) { Masks(d, "123456789012345678901234567890", "30", "150"); },
         {},
         {"Value range is [0 .. 90]!"},
         "LabeledEdit8",
         "5"},
        {"empty RMS", 1, [](Packet0d_51Form* d) { Masks(d, "10", "30", ""); }, {}, {}},
        {"empty elevation ends before a bad RMS",
         1,
         [](Packet0d_51Form* d) { Masks(d, "", "30", "99999"); },
         {},
         {},
         "LabeledEdit9",
         "99999"},
        {"a pasted text that is no integer",
         1,
         [](Packet0d_51Form* d) { Masks(d, "10", "3x", "150"); },
         {},
         {kIntegerError.arg("3x")}},
        {"filtration 0.5", 1, [](Packet0d_51Form* d) { Filtration(d, "0.5"); }, {F32Set(0.5f)}, {}},
        {"filtration -12.25",
         1,
         [](Packet0d_51Form* d) { Filtration(d, "-12.25"); },
         {F32Set(-12.25f)},
         {}},
        {"filtration 3.4e38",
         1,
         [=](Packet0d_51Form* d) { Filtration(d, f32Max); },
         {F32Set(3.4e38f)},
         {}},
        {"filtration of 40 digits",
         1,
         [=](Packet0d_51Form* d) { Filtration(d, forty); },
         {},
         {"Value range is -3.4e+38 .. 3.4e+38!"}},
        {"filtration 3.5e38 in Russian",
         0,
         [=](Packet0d_51Form* d) { Filtration(d, aboveF32); },
         {},
         {"Введите число от -3.4e+38 до 3.4e+38!"}},
        {"filtration of 400 digits",
         1,
         [=](Packet0d_51Form* d) { Filtration(d, hundreds); },
         {},
         {"Value range is -3.4e+38 .. 3.4e+38!"}},
        {"filtration of a minus alone",
         1,
         [](Packet0d_51Form* d) { Filtration(d, "-"); },
         {},
         {"'-' is not a valid floating point value"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new board for each case, so that no typed value, chosen group or error message carries
        // over to the next.
        Board b(1, c.lang);
        auto* d = b.forms->Packet0d_51;
        d->ShowForm();
        // Showing the form already writes the query. It is checked and then cleared, so that
        // c.sent holds just what Apply writes.
        ASSERT_EQ(b.port->writes, std::vector<Bytes>{kQuery});
        b.port->clearWritten();
        c.act(d);
        d->Button1->click();
        EXPECT_EQ(b.port->writes, c.sent);
        EXPECT_EQ(b.ErrorTexts(), c.messages);
        if (c.field) {
            // The cast is unchecked: c.field must name a line edit of this form.
            EXPECT_EQ(static_cast<QLineEdit*>(zc::FindControl(*d, c.field))->text(), c.fieldText);
        }
    }
}

// The rows show the rules: a comma or letter goes, a minus stays only in front, a point goes when
// it comes first or second, and a text left empty becomes "0". So "..5" ends as "5", while "-.5"
// keeps its point because the minus precedes it. The rows run before the form is shown, so the
// cleaning does not depend on showing.
TEST(MainPreferences, FiltrationTextIsCleanedOnEveryChange) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"0,5", "05"},    {"1.2.3", "1.23"}, {".5", "5"},  {"", "0"},      {".", "0"},
        {"-1.5", "-1.5"}, {"1-2", "12"},     {"..5", "5"}, {"-.5", "-.5"}, {"2e5", "25"},
    };
    Board b;
    auto* d = b.forms->Packet0d_51;
    for (const auto& c : cases) {
        d->LabeledEdit10->setText(c.typed);
        EXPECT_EQ(d->LabeledEdit10->text(), c.kept) << c.typed;
    }
    // Typed key by key, the second point goes and the cursor stays at the end.
    d->ShowForm();
    d->RadioGroup1->Item(3)->click();
    // Selecting lets the first key replace the old text. Clearing the field instead would leave
    // "0", as the row for the empty text shows, and the keys would be added to that.
    d->LabeledEdit10->selectAll();
    QTest::keyClicks(d->LabeledEdit10, "1.2.3");
    EXPECT_EQ(d->LabeledEdit10->text(), "1.23");
    EXPECT_EQ(d->LabeledEdit10->cursorPosition(), 4);
}

// The digit filter works on keys. A text set from code gets past it, as "3x" does in the request
// cases, so Apply has to check for an integer as well.
TEST(MainPreferences, MaskFieldsTakeDigitsOnly) {
    Board b;
    auto* d = b.forms->Packet0d_51;
    d->ShowForm();
    // The fields are disabled until their group is chosen, and a disabled field takes no keys.
    d->RadioGroup1->Item(2)->click();
    for (zc::LabeledEdit* e : {d->LabeledEdit8, d->LabeledEdit9, d->LabeledEdit11}) {
        e->clear();
        QTest::keyClicks(e, "1a-2.,3 ");
        // The keys leave "123"; Backspace must still get through the filter and make it "12".
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), "12") << e->objectName().toStdString();
    }
}

TEST(MainPreferences, ShowingAndChoosingAGroupEnableItsControlsOnly) {
    Board b(1, 1);
    auto* d = b.forms->Packet0d_51;
    QWidget* const controls[] = {d->ComboBox1,    d->ComboBox2,     d->LabeledEdit8,
                                 d->UpDown1,      d->LabeledEdit11, d->UpDown3,
                                 d->LabeledEdit9, d->UpDown2,       d->LabeledEdit10};
    // The controls of each group, as indexes into `controls`.
    const std::vector<int> groups[] = {{0}, {1}, {2, 3, 4, 5, 6, 7}, {8}};
    // Returns the indexes in ascending order, so the lists in `groups` must be ascending too for
    // the comparison to hold.
    auto enabled = [&] {
        std::vector<int> on;
        for (int i = 0; i < 9; ++i)
            if (controls[i]->isEnabled())
                on.push_back(i);
        return on;
    };
    // The dialog is opened here by ticking its entry in the main window, not by ShowForm.
    Board::Tick(b.main().CheckListBox2, 1, true);
    ASSERT_TRUE(d->isVisible());
    EXPECT_TRUE(d->RadioGroup1->isVisible());
    EXPECT_EQ(d->RadioGroup1->ItemIndex(), -1);
    // The panel stays hidden until an answer is decoded.
    EXPECT_FALSE(d->Panel1->isVisible());
    EXPECT_EQ(enabled(), std::vector<int>{});
    EXPECT_FALSE(d->Button1->isEnabled());
    for (int g = 0; g < 4; ++g) {
        d->RadioGroup1->Item(g)->click();
        // The comparison is of the whole list, so it also proves that the group chosen before has
        // been disabled again.
        EXPECT_EQ(enabled(), groups[g]) << "group " << g;
        EXPECT_TRUE(d->Button1->isEnabled());
    }
    // Values stay between showings; the lists start again at their first item, all disabled.
    d->ComboBox1->setCurrentIndex(3);
    d->LabeledEdit9->setText("321");
    // The answer shows the panel but must not overwrite what was typed: "321" is expected to be
    // there still after the next showing.
    b.Decode(0x51, {1, 0, 0, 5, 25, 200, 0, 0, 0, 0, 0});
    EXPECT_TRUE(d->Panel1->isVisible());
    d->CloseForm();
    // A child of a closed window is never visible, so isVisible would pass here whatever the
    // panel's state. isVisibleTo asks whether the panel itself was hidden.
    EXPECT_FALSE(d->Panel1->isVisibleTo(d));
    // Closing the dialog also takes the tick off its entry in the main window.
    EXPECT_NE(b.main().CheckListBox2->item(1)->checkState(), Qt::Checked);
    d->ShowForm();
    EXPECT_EQ(d->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(d->LabeledEdit9->text(), "321");
    EXPECT_EQ(enabled(), std::vector<int>{});
    EXPECT_EQ(d->RadioGroup1->ItemIndex(), -1);
    EXPECT_FALSE(d->Panel1->isVisible());
}

TEST(MainPreferences, ListsAndTextsOfBothLanguages) {
    for (int lang : {1, 0}) {
        Board b(1, lang);
        auto* d = b.forms->Packet0d_51;
        // Must come before the checks, since showing the form writes the texts of the board's
        // language.
        d->ShowForm();
        // Every item reads whole in its box, beside the arrow.
        for (QComboBox* box : {d->ComboBox1, d->ComboBox2})
            for (int i = 0; i < box->count(); ++i)
                EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)) + 24, box->width())
                    << box->itemText(i).toStdString();
        const bool en = lang == 1;
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(en ? "Main preferences (0D->51)"
                                                         : "Установка параметров работы (0D->51)"));
        EXPECT_EQ(d->ComboBox1->count(), en ? 11 : 12);
        // The last items differ because the Russian list has one more entry, 254, after the point
        // where the English one ends.
        EXPECT_EQ(
            d->ComboBox1->itemText(d->ComboBox1->count() - 1),
            QString::fromUtf8(en ? "253 - User datum №5" : "254 - Пр. Гаусса-Крюг. на СК-42"));
        EXPECT_EQ(d->ComboBox2->itemText(3),
                  QString::fromUtf8(en ? "10 - GPS + GLN + SBAS" : "10 - GPS, ГЛОНАСС, SBAS"));
        EXPECT_EQ(d->RadioGroup1->title(), QString::fromUtf8(en ? "Settings" : "Параметры работы"));
        EXPECT_EQ(d->RadioGroup1->Item(2)->text(),
                  QString::fromUtf8(en ? "Set mask" : "Настройка навигацион. задачи"));
        EXPECT_EQ(
            d->LabeledEdit10->Label()->text(),
            QString::fromUtf8(en ? "Filtration factor" : "Устан. парам. фильтрации решения:"));
        EXPECT_EQ(d->Button1->text(),
                  QString::fromUtf8(en ? "Apply settings" : "Установить параметры"));
    }
}

// At 120 pixels per inch the column is placed from the scaled panel and the fields from the arrows
// beside them, with gaps that are not scaled themselves.
TEST(MainPreferences, RescaledColumnFollowsThePanelAndTheArrows) {
    Board b(1, 1, 120.0);
    auto* d = b.forms->Packet0d_51;
    // One past the last pixel, unlike QRect::right(), so a control that starts there touches its
    // neighbour without overlapping.
    auto right = [](QWidget* w) { return w->x() + w->width(); };
    // The design width 153 x 1.25 is 191.25, cut to 191.
    EXPECT_EQ(d->Panel1->width(), 191);
    // The panel starts at 10 (8 x 1.25), so the column is 8 + 10 + 191 = 209. Scaling the design
    // position 168 would give 210, which is where the SNR field stays, one pixel to the right.
    const int column = 8 + right(d->Panel1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{d->RadioGroup1, d->ComboBox1, d->ComboBox2,
                                         d->LabeledEdit8, d->LabeledEdit10, d->Button1})
        EXPECT_EQ(w->x(), column) << w->objectName().toStdString();
    EXPECT_EQ(d->UpDown1->x(), right(d->LabeledEdit8));
    // The 18 is in pixels of the display and is not multiplied by 1.25.
    EXPECT_EQ(d->LabeledEdit9->x(), right(d->UpDown1) + 18);
    // The label has to move along when its edit is placed anew.
    EXPECT_EQ(d->LabeledEdit9->Label()->x(), d->LabeledEdit9->x());
    EXPECT_EQ(d->UpDown2->x(), right(d->LabeledEdit9));
    // The SNR field keeps its design place, scaled.
    EXPECT_EQ(d->LabeledEdit11->pos(), QPoint(210, 310));
}
