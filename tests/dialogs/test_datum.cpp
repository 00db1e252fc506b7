// The datum dialog: the query and the set request it sends, the checks that refuse a number, a
// value or a name (nothing sent), its texts in both languages and the answer group that a close
// hides.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DialogFixture.h"
#include "dialogs/Packeta2_a3.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// 10 A2 data 10 03, for data without a 0x10 byte (which the link would double).
Bytes Frame(const Bytes& data) {
    Bytes f = {0x10, 0xA2};
    f.insert(f.end(), data.begin(), data.end());
    f.insert(f.end(), {0x10, 0x03});
    return f;
}

void PutF32(Bytes& b, float v) {
    uint8_t p[4];
    std::memcpy(p, &v, 4);
    b.insert(b.end(), p, p + 4);
}

// The set request of `number` with the values of `values` (f32) and the name bytes.
Bytes SetFrame(uint8_t number, const float (&values)[9], const Bytes& name) {
    // The order is fixed: the number, nine values of four bytes, then six name bytes, 1 + 36 + 6 =
    // 43 in all.
    Bytes d = {number};
    for (float v : values)
        PutF32(d, v);
    d.insert(d.end(), name.begin(), name.end());
    return Frame(d);
}

// The texts typed into the grid, paired by index with the values in kSent. "-.5" is accepted as
// -0.5, although ".5" without the minus is refused further down. None of the values has a 0x10
// byte, as Frame() requires.
const char* const kTexts[9] = {"1.5", "-12", "7", "0", "-0.25", "100.125", "-.5", "3", "2"};
const float kSent[9] = {1.5f, -12.0f, 7.0f, 0.0f, -0.25f, 100.125f, -0.5f, 3.0f, 2.0f};

// Opens the dialog by ticking its row and fills in nine good values, so that a test need change
// just the field it is about.
struct Datum : Board {
    explicit Datum(int lang = 1) : Board(1, lang) {
        d = forms->Packeta2_a3;
        Tick(main().CheckListBox1, 3, true);
        // Row 0 holds the headings, so the values start at row 1 and the arrays are read at row -
        // 1.
        for (int row = 1; row <= 9; ++row)
            d->StringGrid2->SetCell(1, row, kTexts[row - 1]);
        port->clearWritten();
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Shown() const {
        std::vector<std::string> t;
        for (const auto& m : messages->shown)
            t.push_back(m.text.toStdString());
        return t;
    }
    zc::Packeta2_a3Form* d;
};

} // namespace

TEST(DatumDialog, ShowingSetsTheTextsOfTheLanguageAndSendsNothing) {
    // Language 1 gives the English texts and 0 the Russian ones.
    for (int lang : {1, 0}) {
        Datum b(lang);
        zc::Packeta2_a3Form* d = b.d;
        ASSERT_TRUE(d->isVisible());
        EXPECT_TRUE(b.port->writes.empty());
        EXPECT_EQ(d->windowTitle(),
                  lang ? "Datum" : QString::fromUtf8("Параметры сис. координат (A2->A3)"));
        EXPECT_EQ(d->Button2->text(), lang ? "Set" : QString::fromUtf8("Установка"));
        EXPECT_EQ(d->LabeledEdit2->Label()->text(), lang ? "Number" : QString::fromUtf8("Система"));
        for (zc::StringGrid* g : {d->StringGrid2, d->StringGrid3}) {
            EXPECT_EQ(g->Cell(0, 0), lang ? "Param" : QString::fromUtf8("Пар"));
            EXPECT_EQ(g->Cell(1, 0), lang ? "Value" : QString::fromUtf8("Данные"));
            EXPECT_EQ(g->Cell(0, 1), "da");
            EXPECT_EQ(g->Cell(0, 9), "m");
        }
        EXPECT_EQ(d->LabeledEdit2->text(), "0");
        EXPECT_EQ(d->LabeledEdit4->text(), "USER");
        // isVisibleTo() asks whether the group itself is hidden, whatever the state of the windows
        // above the dialog.
        EXPECT_FALSE(d->GroupBox2->isVisibleTo(d));
    }
}

TEST(DatumDialog, QuerySendsTheNumberOrRefusesIt) {
    // Two kinds of refusal: text of digits alone that is too large gets the range message and the
    // field is reset to "1", even for 99999999999, which exceeds 32 bits. Text with any other
    // character, or none, gets the integer message and stays as typed. Leading zeros pass, so
    // "0007" sends 07.
    const struct {
        const char* typed;
        Bytes sent;          // empty: nothing sent
        const char* message; // null: none
        const char* after;   // the field afterwards
    } cases[] = {
        {"0", Frame({0x00}), nullptr, "0"},
        {"255", Frame({0xFF}), nullptr, "255"},
        {"0007", Frame({0x07}), nullptr, "0007"},
        {"256", {}, "Value range is 0 .. 255!", "1"},
        {"99999999999", {}, "Value range is 0 .. 255!", "1"},
        {"", {}, "Interger value is required!", ""},
        {"1a", {}, "Interger value is required!", "1a"},
        {"-1", {}, "Interger value is required!", "-1"},
        {" 5", {}, "Interger value is required!", " 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Datum b;
        b.d->LabeledEdit2->setText(c.typed);
        b.d->Button1->click();
        // An empty `sent` can safely mean nothing written, since Frame() itself gives at least
        // four bytes.
        EXPECT_EQ(b.port->writes,
                  c.sent.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.sent});
        EXPECT_EQ(b.Shown(),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(b.d->LabeledEdit2->text(), c.after);
    }
    // The Russian range message, with the caption and icon of every refusal.
    Datum b(0);
    // The board above this line uses language 0.
    b.d->LabeledEdit2->setText("256");
    b.d->Button1->click();
    ASSERT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.messages->shown[0].text, QString::fromUtf8("Введите число от 0 до 255!"));
    EXPECT_EQ(b.messages->shown[0].caption, "Error");
    EXPECT_EQ(b.messages->shown[0].icon, zc::MsgIcon::Warning);
}

TEST(DatumDialog, SetSendsTheNumberTheValuesAndTheNameInCodePage1251) {
    // The name always fills six bytes: one per character in code page 1251, zeros behind a short
    // one, and '?' for a character the page lacks. The emoji takes two UTF-16 units but counts as
    // one character, so "ABCDE" with it still fits.
    const struct {
        const char* what;
        const char* number;
        const char* name;
        uint8_t sentNumber;
        Bytes sentName;
    } cases[] = {
        {"USER: four letters and two zero bytes", "249", "USER", 249, {'U', 'S', 'E', 'R', 0, 0}},
        {"six letters as they stand", "0", "ABCDEF", 0, {'A', 'B', 'C', 'D', 'E', 'F'}},
        {"no name: six zero bytes", "1", "", 1, {0, 0, 0, 0, 0, 0}},
        {"six Cyrillic letters, one byte each",
         "255",
         "Москва",
         255,
         {0xCC, 0xEE, 0xF1, 0xEA, 0xE2, 0xE0}},
        {"a character without a 1251 form", "2", "A\u4E2DB", 2, {'A', '?', 'B', 0, 0, 0}},
        {"one beyond 16 bits is one character too",
         "3",
         "ABCDE\U0001F600",
         3,
         {'A', 'B', 'C', 'D', 'E', '?'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Datum b;
        b.d->LabeledEdit2->setText(c.number);
        b.d->LabeledEdit4->setText(QString::fromUtf8(c.name));
        b.d->Button2->click();
        EXPECT_TRUE(b.Shown().empty());
        // The values come from the constructor's grid texts, so the cases differ in number and
        // name alone.
        EXPECT_EQ(b.port->writes, std::vector<Bytes>{SetFrame(c.sentNumber, kSent, c.sentName)});
    }
    // Row 1's 1.5 goes out as 00 00 C0 3F at data offset 1, 47 bytes in all.
    Datum b;
    b.d->Button2->click();
    ASSERT_EQ(b.port->writes.size(), 1u);
    const Bytes& sent = b.port->writes[0];
    // Two bytes of head, 43 of data and two of end mark.
    EXPECT_EQ(sent.size(), 47u);
    // Data offset 1 is frame offset 3, behind 10 A2 and the number.
    EXPECT_EQ(Bytes(sent.begin() + 3, sent.begin() + 7), (Bytes{0x00, 0x00, 0xC0, 0x3F}));
}

// The checks run in the order number, values, name and stop at the first failure, so one message
// appears even where two fields are bad.
TEST(DatumDialog, SetRefusesTheFirstFailingFieldAndSendsNothing) {
    // 400 digits go beyond the largest double, about 1.8e308. The table keeps a pointer into this
    // string, so the string must outlive it.
    const std::string kHuge(400, '9');
    // Two rows have two faults each. "x" with ".5" reports the number, and "1." with a name of
    // seven reports the value and leaves the name uncut, because the name check is not reached.
    const struct {
        const char* what;
        const char* number;
        // Zero can serve as the mark because row 0 of the grid is the heading and holds no value.
        int row; // 0: no value changed
        const char* value;
        const char* name;
        const char* message;
        const char* numberAfter;
        // A name that is too long is cut to its first six characters when it is refused, counted
        // in letters and not in bytes.
        const char* nameAfter;
    } cases[] = {
        {"number beyond 255", "256", 0, "", "USER", "Value range is 0 .. 255!", "1", "USER"},
        {"number not a number", "x", 3, ".5", "USER", "Interger value is required!", "x", "USER"},
        {"a point first", "0", 2, ".5", "USER", "Numeric value required!", "0", "USER"},
        {"a point last", "0", 9, "5.", "USER", "Numeric value required!", "0", "USER"},
        {"two points", "0", 1, "1.2.3", "USER", "Numeric value required!", "0", "USER"},
        {"an empty cell", "0", 5, "", "USER", "Numeric value required!", "0", "USER"},
        {"a comma", "0", 5, "1,5", "USER", "Numeric value required!", "0", "USER"},
        {"a minus not first", "0", 5, "1-", "USER", "Numeric value required!", "0", "USER"},
        {"an exponent", "0", 5, "1e5", "USER", "Numeric value required!", "0", "USER"},
        {"a lone minus", "0", 5, "-", "USER", "'-' is not a valid floating point value", "0",
         "USER"},
        {"beyond the float", "0", 4, "341000000000000000000000000000000000000", "USER",
         "Numeric value required!", "0", "USER"},
        {"beyond double", "0", 4, kHuge.c_str(), "USER", "Numeric value required!", "0", "USER"},
        {"a name of seven", "0", 0, "", "ABCDEFG", "Name must be 1 .. 6 character!", "0", "ABCDEF"},
        {"seven Cyrillic letters", "0", 0, "", "Москвич", "Name must be 1 .. 6 character!", "0",
         "Москви"},
        {"a name after a bad value", "0", 6, "1.", "ABCDEFG", "Numeric value required!", "0",
         "ABCDEFG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Datum b;
        b.d->LabeledEdit2->setText(c.number);
        if (c.row)
            b.d->StringGrid2->SetCell(1, c.row, c.value);
        b.d->LabeledEdit4->setText(QString::fromUtf8(c.name));
        b.d->Button2->click();
        EXPECT_TRUE(b.port->writes.empty());
        EXPECT_EQ(b.Shown(), std::vector<std::string>{c.message});
        EXPECT_EQ(b.d->LabeledEdit2->text(), c.numberAfter);
        EXPECT_EQ(b.d->LabeledEdit4->text(), QString::fromUtf8(c.nameAfter));
    }
    // The largest float value passes; the Russian texts of the value and name refusals.
    Datum b(0);
    // 3.4e38 lies just under the largest float, about 3.4028e38, and passes; 3.41e38 in the table
    // above does not.
    b.d->StringGrid2->SetCell(1, 1, "340000000000000000000000000000000000000");
    b.d->Button2->click();
    EXPECT_EQ(b.port->writes.size(), 1u);
    // In Russian a value beyond the float has a text of its own with the range, while the English
    // table above expects the same message for it as for a malformed number.
    const struct {
        std::string value;
        const char* name;
        const char* message;
    } russian[] = {{"1.2.3", "USER", "Введите число!"},
                   {"1" + std::string(39, '0'), "USER", "Введите число от -3.4e+38 до 3.4e+38!"},
                   {"1", "ABCDEFG", "Название > 6 символов!"}};
    for (const auto& r : russian) {
        // One board serves all three rows, so the messages of the row before must go first.
        b.messages->shown.clear();
        b.d->StringGrid2->SetCell(1, 1, QString::fromStdString(r.value));
        b.d->LabeledEdit4->setText(r.name);
        b.d->Button2->click();
        EXPECT_EQ(b.Shown(), std::vector<std::string>{r.message});
    }
    // Still the one frame of the largest value: the three refusals added none.
    EXPECT_EQ(b.port->writes.size(), 1u);
}

TEST(DatumDialog, CloseHidesTheAnswerGroupAndUnticksTheRow) {
    Datum b;
    // 43 bytes are a full answer, laid out in length like the set request: 1 + 36 + 6. It is what
    // makes the group appear.
    b.Decode(0xA3, Bytes(43, 0));
    ASSERT_TRUE(b.d->GroupBox2->isVisibleTo(b.d));
    b.d->CloseForm();
    EXPECT_FALSE(b.d->GroupBox2->isVisibleTo(b.d));
    // The same row that the constructor ticked to open the dialog.
    EXPECT_EQ(b.main().CheckListBox1->item(3)->checkState(), Qt::Unchecked);
    // A number alone after showing again leaves the group hidden.
    b.d->ShowForm();
    // An answer of one byte fills in the number but carries no values, so the group stays hidden.
    b.Decode(0xA3, {5});
    EXPECT_FALSE(b.d->GroupBox2->isVisibleTo(b.d));
    EXPECT_EQ(b.d->LabeledEdit3->text(), "5");
}
