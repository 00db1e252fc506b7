// The extended preferences dialog: the set request of each parameter byte for byte with the
// checks of the typed values, the query of a list change, the bit grids, and the answers 0xE7 as
// the decoder shows them.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <QTextBlock>

#include <cstring>
#include <functional>

#include "DialogFixture.h"
#include "decoder/ExtraParameters.h"
#include "dialogs/PacketD7_E7.h"
#include "ui/Layout.h"

using zc::PacketD7_E7Form;
using zc::test::Board;
using zc::test::Bytes;

namespace {

// Picks the parameter as the operator does (which sends its query) and forgets what was sent.
void Pick(Board& b, PacketD7_E7Form* d, uint8_t id) {
    // Setting the index does not send by itself, so the handler is called by hand; the pair gives
    // one query, as the test of the list changes counts. The log is then cleared, and a later
    // check of the writes sees only what follows the pick. Messages shown are not cleared.
    d->ComboBox2->setCurrentIndex(PacketD7_E7Form::ItemOf(id));
    d->ComboBox2Change();
    b.port->clearWritten();
}

// The request as it goes out: a 0x10 of the id or the value is doubled.
Bytes Frame(uint8_t id, const Bytes& value) {
    // Only the head 10 D7 and the end 10 03 keep a single 0x10; everything between them goes
    // through the doubling loop. Parameter 16 without a value therefore becomes 10 D7 10 10 10 03.
    Bytes f = {0x10, 0xD7};
    Bytes all = {id};
    all.insert(all.end(), value.begin(), value.end());
    for (uint8_t byte : all) {
        f.push_back(byte);
        if (byte == 0x10)
            f.push_back(byte);
    }
    f.insert(f.end(), {0x10, 0x03});
    return f;
}

// Copies the bytes as the machine holds them, so the result is low byte first only on a
// little-endian machine, and the expected frames rely on that. There 0.5 gives 00 00 00 00 00 00
// E0 3F and 9.75f gives 00 00 1C 41.
template <class T> Bytes Le(T v) {
    Bytes b(sizeof(T));
    std::memcpy(b.data(), &v, sizeof(T));
    return b;
}

const char* const kByteRange = "Value range is [0..255]!";

} // namespace

TEST(ExtraParameters, SetRequestsAndTheChecksOfTheTypedValues) {
    // 320 nines are close to 1e320, above the largest double of about 1.8e308: a well-formed
    // number that still cannot be held.
    const QString hugeNumber = QString(320, '9');
    const struct {
        const char* what;
        uint8_t id;
        std::function<void(PacketD7_E7Form*)> act; // then "Set"
        // One entry for each write to the port, so a request split into two writes would not
        // match. An empty list means that the value is refused.
        std::vector<Bytes> sent;
        QStringList messages;
        // Left null where a case does not look at a field; fieldText must be given whenever this
        // is. It tells two ways of refusing apart: parameter 3 puts 1 back into its field, while
        // parameters 4 and 9 and the pulse length keep what was typed.
        const char* field = nullptr; // a field's text afterwards
        const char* fieldText = nullptr;
    } cases[] = {
        {"2: item 100", 2, [](PacketD7_E7Form* d) { d->ComboBox1->setCurrentIndex(7); },
         {{0x10, 0xD7, 0x02, 0x64, 0x10, 0x03}}, {}},
        {"3: 65535", 3, [](PacketD7_E7Form* d) { d->MaskEdit2->setText("65535"); },
         {{0x10, 0xD7, 0x03, 0xFF, 0xFF, 0x10, 0x03}}, {}},
        {"3: 65536 resets the field", 3, [](PacketD7_E7Form* d) { d->MaskEdit2->setText("65536"); },
         {}, {"Value range is [0 .. 65535]!"}, "MaskEdit2", "1"},
        {"3: never wrapped", 3,
         [](PacketD7_E7Form* d) { d->MaskEdit2->setText("4294967297"); }, {},
         {"Value range is [0 .. 65535]!"}, "MaskEdit2", "1"},
        {"4: 300 is refused", 4,
         [](PacketD7_E7Form* d) {
             d->LabeledEdit3->setText("300");
             d->LabeledEdit4->setText("2");
         },
         {}, {kByteRange}, "LabeledEdit3", "300"},
        {"4: 255 and 0", 4,
         [](PacketD7_E7Form* d) {
             d->LabeledEdit3->setText("255");
             d->LabeledEdit4->setText("0");
         },
         {{0x10, 0xD7, 0x04, 0xFF, 0x00, 0x10, 0x03}}, {}},
        {"5: 1F, sync 1, 10000000", 5,
         [](PacketD7_E7Form* d) {
             // The code is read as hexadecimal and the pulse length as decimal: 1F stays 0x1F,
             // while 10000000 is 0x00989680 and goes out low byte first as 80 96 98 00. The choice
             // between them goes out as its index, 01.
             d->MaskEdit1->setText("1F");
             d->RadioGroup1->SetItemIndex(1);
             d->MaskEdit3->setText("10000000");
         },
         {{0x10, 0xD7, 0x05, 0x1F, 0x01, 0x80, 0x96, 0x98, 0x00, 0x10, 0x03}}, {}},
        {"5: the largest pulse length and code FF", 5,
         [](PacketD7_E7Form* d) {
             // Lower case digits are taken as well. 4294967295 is the last value that fits 32 bits
             // and gives four FF bytes; the next cases add one to it and then go far beyond, and
             // both must be refused.
             d->MaskEdit1->setText("ff");
             d->MaskEdit3->setText("4294967295");
         },
         {{0x10, 0xD7, 0x05, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x03}}, {}},
        {"5: pulse length one more", 5,
         [](PacketD7_E7Form* d) { d->MaskEdit3->setText("4294967296"); }, {},
         {"Value range is [0 .. 4294967295]!"}, "MaskEdit3", "4294967296"},
        {"5: pulse length never wrapped", 5,
         [](PacketD7_E7Form* d) { d->MaskEdit3->setText("99999999999"); }, {},
         {"Value range is [0 .. 4294967295]!"}},
        {"5: code 100", 5, [](PacketD7_E7Form* d) { d->MaskEdit1->setText("100"); }, {},
         {kByteRange}},
        {"5: code 1FF", 5, [](PacketD7_E7Form* d) { d->MaskEdit1->setText("1FF"); }, {},
         {kByteRange}},
        {"6: 1500 ns", 6, [](PacketD7_E7Form* d) { d->Edit1->setText("1500"); },
         {{0x10, 0xD7, 0x06, 0xFA, 0x7E, 0x6A, 0xBC, 0x74, 0x93, 0x58, 0x3F, 0x10, 0x03}}, {}},
        {"6: an empty text", 6, [](PacketD7_E7Form* d) { d->Edit1->setText(""); }, {},
         {"Введите число!"}},
        {"7: on, FDE, en, en", 7, [](PacketD7_E7Form*) {},
         {{0x10, 0xD7, 0x07, 0x03, 0x00, 0x10, 0x03}}, {}},
        {"7: off, Robust, dis, dis", 7,
         [](PacketD7_E7Form* d) {
             // Bits 0 and 1 are set for on and FDE, bits 2 and 3 for the two dis choices. The
             // designed state is thus 0x03 and the opposite of all four is 0x0C; the answer 0x0005
             // further down reads by the same rule as on, Robust, dis, en.
             for (QRadioButton* r :
                  {d->RadioButton14, d->RadioButton16, d->RadioButton18, d->RadioButton20})
                 r->setChecked(true);
         },
         {{0x10, 0xD7, 0x07, 0x0C, 0x00, 0x10, 0x03}}, {}},
        {"8: SBAS and TropoRTCA", 8,
         [](PacketD7_E7Form* d) {
             d->CheckBox2->setChecked(true);
             d->CheckBox9->setChecked(true);
         },
         {{0x10, 0xD7, 0x08, 0x02, 0x02, 0x10, 0x03}}, {}},
        {"9: the designed counts", 9, [](PacketD7_E7Form*) {},
         {{0x10, 0xD7, 0x09, 12, 24, 0, 0x10, 0x03}}, {}},
        {"9: GPS 256", 9, [](PacketD7_E7Form* d) { d->MaskEdit5->setText("256"); }, {},
         {kByteRange}, "MaskEdit5", "256"},
        {"10: neither ticked", 10, [](PacketD7_E7Form*) {},
         {{0x10, 0xD7, 0x0A, 0x01, 0x10, 0x03}}, {}},
        {"10: wide", 10, [](PacketD7_E7Form* d) { d->RadioButton22->setChecked(true); },
         {{0x10, 0xD7, 0x0A, 0x00, 0x10, 0x03}}, {}},
        {"11: 256", 11, [](PacketD7_E7Form* d) { d->MaskEdit7->setText("256"); }, {},
         {kByteRange}},
        {"14: bits 0 and 7, message 10", 14,
         [](PacketD7_E7Form* d) {
             // Column c of row 1 stands for bit c - 1, so columns 1 and 8 give 0x01 + 0x80 = 0x81.
             // The 0A after it is the message number 10 that the field already holds.
             d->StringGrid1->SetCell(1, 1, "1");
             d->StringGrid1->SetCell(8, 1, "1");
         },
         {{0x10, 0xD7, 0x0E, 0x81, 0x0A, 0x10, 0x03}}, {}},
        {"14: message 300", 14, [](PacketD7_E7Form* d) { d->LabeledEdit5->setText("300"); }, {},
         {kByteRange}},
        {"14: no message number", 14, [](PacketD7_E7Form* d) { d->LabeledEdit5->setText(""); },
         {}, {kByteRange}},
        {"15: enable with bit 16", 15,
         [](PacketD7_E7Form* d) {
             // The choice goes first, as its index 01, then 32 bits low byte first. Row 3
             // continues row 1, so its column 1 is bit 16, and 0x00010000 goes out as 00 00 01 00.
             d->RadioGroup2->SetItemIndex(1);
             d->StringGrid3->SetCell(1, 3, "1");
         },
         {{0x10, 0xD7, 0x0F, 0x01, 0x00, 0x00, 0x01, 0x00, 0x10, 0x03}}, {}},
        {"16: 0.5", 16, [](PacketD7_E7Form* d) { d->LabeledEdit2->setText("0.5"); },
         {Frame(16, Le(0.5))}, {}},
        {"16: the leading number", 16, [](PacketD7_E7Form* d) { d->LabeledEdit2->setText("-2.5-"); },
         {Frame(16, Le(-2.5))}, {}},
        {"16: empty", 16, [](PacketD7_E7Form* d) { d->LabeledEdit2->setText(""); }, {},
         {"Enter a value of phase correction!"}},
        {"16: beyond the f64 range", 16,
         [hugeNumber](PacketD7_E7Form* d) { d->LabeledEdit2->setText(hugeNumber); }, {},
         {"Value range is -1.7e+308 .. 1.7e+308!"}},
        {"18: L1 PC and L3 P", 18,
         [](PacketD7_E7Form* d) {
             d->CheckListBox2->SetChecked(1, true);
             d->CheckListBox2->SetChecked(5, true);
         },
         {{0x10, 0xD7, 0x12, 0x22, 0x10, 0x03}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        auto* d = b.forms->PacketD7_E7;
        d->ShowForm();
        EXPECT_TRUE(b.port->writes.empty()); // showing asks nothing
        Pick(b, d, c.id);
        c.act(d);
        // click() does nothing on a disabled button, so the accepted cases also need Set to be
        // enabled.
        d->BitBtn2->click();
        EXPECT_EQ(b.port->writes, c.sent);
        EXPECT_EQ(b.ErrorTexts(), c.messages);
        if (c.field) {
            EXPECT_EQ(static_cast<QLineEdit*>(zc::FindControl(*d, c.field))->text(), c.fieldText);
        }
    }
}

TEST(ExtraParameters, RangeMessagesInRussian) {
    Board b(1, 0);
    auto* d = b.forms->PacketD7_E7;
    d->ShowForm();
    Pick(b, d, 5);
    d->MaskEdit3->setText("4294967296");
    d->BitBtn2->click();
    Pick(b, d, 4);
    d->LabeledEdit3->setText("256");
    d->BitBtn2->click();
    Pick(b, d, 16);
    d->LabeledEdit2->setText(QString(320, '9'));
    d->BitBtn2->click();
    QStringList shown;
    for (const auto& m : b.messages->shown)
        shown << m.text;
    EXPECT_EQ(shown, QStringList({"Введите число от 0 до 4294967295!", "Введите число от 0 до 255!",
                                  "Введите число от -1.7e+308 до 1.7e+308!"}));
    EXPECT_TRUE(b.port->writes.empty());
}

TEST(ExtraParameters, ListChangesAndQuerySendTheQueryOfTheChosenParameter) {
    Board b;
    auto* d = b.forms->PacketD7_E7;
    d->ShowForm();
    ASSERT_EQ(d->ComboBox2->count(), 17);
    // Item and parameter numbers differ: item 11 is parameter 14 and item 16 is parameter 19.
    // ItemOf and ParameterId convert between them.
    EXPECT_EQ(d->ComboBox2->itemText(11), "14- Setting QZSS");
    std::vector<Bytes> expected;
    for (int item = 0; item < 17; ++item) {
        d->ComboBox2->setCurrentIndex(item);
        d->ComboBox2Change();
        expected.push_back(Frame(PacketD7_E7Form::ParameterId(item), {}));
    }
    // The same item again, and "Query".
    d->ComboBox2Change();
    d->BitBtn1->click();
    // The query goes out again although the choice has not changed, once from the handler and once
    // from the button, hence two more frames with the id of the last item.
    expected.push_back({0x10, 0xD7, 19, 0x10, 0x03});
    expected.push_back({0x10, 0xD7, 19, 0x10, 0x03});
    EXPECT_EQ(b.port->writes, expected);
    // Only the chosen parameter's panels show.
    Pick(b, d, 4);
    EXPECT_TRUE(d->Panel1->isVisible());
    EXPECT_TRUE(d->Panel3->isVisible());
    EXPECT_FALSE(d->GroupBox27->isVisible());
    EXPECT_FALSE(d->GroupBox1->isVisible());
    EXPECT_EQ(d->size(), QSize(250, 180));
}

TEST(ExtraParameters, ConfigurationCodeTakesThreeHexDigits) {
    Board b;
    auto* d = b.forms->PacketD7_E7;
    d->ShowForm();
    Pick(b, d, 5);
    d->MaskEdit1->clear();
    // Typed key by key: 1, f and A are kept with their case, g and - are dropped, and 9 is dropped
    // too, because three digits already fill the field.
    QTest::keyClicks(d->MaskEdit1, "1g-fA9");
    EXPECT_EQ(d->MaskEdit1->text(), "1fA");
    QTest::keyClick(d->MaskEdit1, Qt::Key_Backspace);
    EXPECT_EQ(d->MaskEdit1->text(), "1f");
}

TEST(ExtraParameters, BitGridsToggleOnlyValueCells) {
    Board b;
    auto* d = b.forms->PacketD7_E7;
    d->ShowForm();
    Pick(b, d, 14);
    // The model is asked by row and column, while Cell takes column and row. Clicks go to the
    // viewport, where item views receive the mouse, and the grid has to be laid out first, so each
    // use follows a Pick that shows it.
    auto click = [](zc::StringGrid* g, int column, int row) {
        const QRect r = g->visualRect(g->model()->index(row, column));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    };
    // Row 0 holds the bit numbers, and the first two, 0 and 1, look just like values. A toggle
    // that went by the text alone would swap these headings, so they are the cells to click.
    click(d->StringGrid1, 1, 0);
    click(d->StringGrid1, 2, 0);
    EXPECT_EQ(d->StringGrid1->Cell(1, 0), "0");
    EXPECT_EQ(d->StringGrid1->Cell(2, 0), "1");
    click(d->StringGrid1, 3, 1);
    EXPECT_EQ(d->StringGrid1->Cell(3, 1), "1");
    click(d->StringGrid1, 3, 1);
    EXPECT_EQ(d->StringGrid1->Cell(3, 1), "0");
    // The 32-bit grid: row 2 holds bit numbers, row 3 bits 16 to 31.
    Pick(b, d, 15);
    click(d->StringGrid3, 1, 2);
    EXPECT_EQ(d->StringGrid3->Cell(1, 2), "16");
    click(d->StringGrid3, 1, 3);
    EXPECT_EQ(d->StringGrid3->Cell(1, 3), "1");
    // Any other text stays.
    d->StringGrid3->SetCell(2, 1, "x");
    PacketD7_E7Form::ToggleGridBitCell(*d->StringGrid3, 2, 1);
    EXPECT_EQ(d->StringGrid3->Cell(2, 1), "x");
}

TEST(ExtraParameters, AnswerCheckBoxesNeverChangeByAClick) {
    Board b;
    auto* d = b.forms->PacketD7_E7;
    d->ShowForm();
    Pick(b, d, 8);
    // The box displays an answer, so a click by the user must not change it, while the decoder can
    // still tick such boxes, as the answers for parameter 8 below show.
    QTest::mouseClick(d->CheckBox6, Qt::LeftButton);
    EXPECT_FALSE(d->CheckBox6->isChecked());
}

namespace {

QStringList Texts(std::initializer_list<QLineEdit*> edits) {
    QStringList t;
    for (QLineEdit* e : edits)
        t << e->text();
    return t;
}

// The lines of a signal view with 1 for black, 0 for the inactive colour.
QString SignalLines(const QTextEdit* e) {
    QString out;
    for (QTextBlock bl = e->document()->begin(); bl.isValid(); bl = bl.next()) {
        // Just the first fragment of each line is looked at, which takes a line to have one
        // colour. A colour that is neither of the two gives =? and so fails the comparison instead
        // of passing for inactive.
        const QColor c = bl.begin().fragment().charFormat().foreground().color();
        out += bl.text() + (c == QColor(Qt::black) ? "=1 " : c == zc::kInactiveCaption ? "=0 " : "=? ");
    }
    return out.trimmed();
}

} // namespace

// Feeds answers straight to the decoder and reads the controls that display them. A known
// parameter fills its fields; 0, 12 and 200 are passed over without an error; a known parameter of
// the wrong length, or an empty frame, counts one reception error and leaves the fields blank.
TEST(ExtraParameters, AnswersShowTheirValues) {
    using F = PacketD7_E7Form;
    const struct {
        const char* what;
        int lang;
        // The parameter number, then its value, without framing or doubling: 16 stands once here.
        // The L in the case names counts four bytes of framing as well, so the four bytes given
        // for parameter 14 make L 8, one more than its valid answer has.
        Bytes data;
        // Parameter 6 arrives in milliseconds and is shown in whole nanoseconds: 42.6e-6 gives 43
        // and -42.6e-6 gives -43. For 1e300 the product 1e306 has 307 digits, so the first four
        // digits and the length are joined to 1000307. For 1e303 the product 1e309 is infinite,
        // and the field stays as it was with no error counted.
        std::function<QString(F*)> shown;
        QString expected;
        uint32_t errors = 0;
    } cases[] = {
        {"1: f32", 1, [] { Bytes v = {1}; auto f = Le(9.75f); v.insert(v.end(), f.begin(), f.end()); return v; }(),
         [](F* d) { return d->LabeledEdit7->text(); }, "9.8"},
        {"5: hex code", 1, {5, 0x0A, 1, 0x80, 0x96, 0x98, 0x00},
         [](F* d) { return Texts({d->LabeledEdit12, d->LabeledEdit13, d->LabeledEdit14}).join(' '); },
         "A 1 10000000"},
        {"6: 42.6 ns", 1, [] { Bytes v = {6}; auto f = Le(42.6e-6); v.insert(v.end(), f.begin(), f.end()); return v; }(),
         [](F* d) { return d->Edit2->text(); }, "43"},
        {"6: 42.4 ns", 1, [] { Bytes v = {6}; auto f = Le(42.4e-6); v.insert(v.end(), f.begin(), f.end()); return v; }(),
         [](F* d) { return d->Edit2->text(); }, "42"},
        {"6: -42.6 ns", 1, [] { Bytes v = {6}; auto f = Le(-42.6e-6); v.insert(v.end(), f.begin(), f.end()); return v; }(),
         [](F* d) { return d->Edit2->text(); }, "-43"},
        {"6: 0", 1, [] { Bytes v = {6}; auto f = Le(0.0); v.insert(v.end(), f.begin(), f.end()); return v; }(),
         [](F* d) { return d->Edit2->text(); }, "0"},
        {"6: 0.0015 ms", 1, [] { Bytes v = {6}; auto f = Le(0.0015); v.insert(v.end(), f.begin(), f.end()); return v; }(),
         [](F* d) { return d->Edit2->text(); }, "1500"},
        {"6: huge but finite", 1, [] { Bytes v = {6}; auto f = Le(1e300); v.insert(v.end(), f.begin(), f.end()); return v; }(),
         [](F* d) { return d->Edit2->text().left(4) + QString::number(d->Edit2->text().size()); }, "1000307"},
        {"6: infinite product keeps the field", 1, [] { Bytes v = {6}; auto f = Le(1e303); v.insert(v.end(), f.begin(), f.end()); return v; }(),
         [](F* d) { return d->Edit2->text(); }, ""},
        {"7: 0x0005 English", 1, {7, 0x05, 0x00},
         [](F* d) { return Texts({d->Edit3, d->Edit4, d->Edit5, d->Edit6}).join(' '); },
         "on Robust dis en"},
        {"7: 0x0005 Russian", 0, {7, 0x05, 0x00},
         [](F* d) { return Texts({d->Edit3, d->Edit4, d->Edit5, d->Edit6}).join(' '); },
         "Вкл Robust Зап Разр"},
        {"8: 0x0200", 1, {8, 0x00, 0x02},
         [](F* d) {
             QString s;
             for (QCheckBox* c : {d->CheckBox6, d->CheckBox5, d->CheckBox4, d->CheckBox10,
                                  d->CheckBox11, d->CheckBox12})
                 s += c->isChecked() ? "1" : "0";
             return s + (d->GroupBox11->isVisible() ? " shown" : "");
         },
         "000001 shown"},
        {"8: 0x0008", 1, {8, 0x08, 0x00},
         [](F* d) {
             QString s;
             for (QCheckBox* c : {d->CheckBox6, d->CheckBox5, d->CheckBox4, d->CheckBox10,
                                  d->CheckBox11, d->CheckBox12})
                 s += c->isChecked() ? "1" : "0";
             return s;
         },
         "000000"},
        {"10: Russian narrow", 0, {10, 3}, [](F* d) { return d->Edit7->text(); }, "узкостробовый"},
        {"14: mask and message", 1, {14, 0x81, 10},
         [](F* d) {
             QString s;
             for (int c = 1; c <= 8; ++c)
                 s += d->StringGrid2->Cell(c, 1);
             return s + " " + d->LabeledEdit15->text();
         },
         "10000001 10"},
        {"15: disable, bits 0 and 16", 1, {15, 2, 0x01, 0x00, 0x01, 0x00},
         [](F* d) {
             // Rows 1 and 3 hold the values, row 2 between them bit numbers. The bytes 01 00 01 00
             // are 0x00010001, so each row starts with a 1: bit 0 in the first, bit 16 in the
             // second.
             QString s = d->LabeledEdit16->text() + " ";
             for (int r : {1, 3})
                 for (int c = 1; c <= 16; ++c)
                     s += d->StringGrid4->Cell(c, r);
             return s;
         },
         "Disable 1000000000000000" "1000000000000000"},
        {"16: eight decimals", 1, [] { Bytes v = {16}; auto f = Le(0.5); v.insert(v.end(), f.begin(), f.end()); return v; }(),
         [](F* d) { return d->LabeledEdit6->text(); }, "0.50000000"},
        {"17: 0xFF", 1, {17, 0xFF}, [](F* d) { return SignalLines(d->RichEdit1); },
         "GPS L1=1 GPS L2C-M=1 GPS L2C-L=1 GPS L5 I=1 GPS L5 Q=1"},
        {"17: 0", 1, {17, 0x00}, [](F* d) { return SignalLines(d->RichEdit1); },
         "GPS L1=0 GPS L2C-M=0 GPS L2C-L=0 GPS L5 I=0 GPS L5 Q=0"},
        {"18: 0x22", 1, {18, 0x22}, [](F* d) { return SignalLines(d->RichEdit2); },
         "GLN L1=0 GLN L1 PC=1 GLN L2=0 GLN L2 PC=0 GLN L3 D=0 GLN L3 P=1"},
        {"14 at L 8: an error", 1, {14, 0x81, 10, 0},
         [](F* d) { return d->LabeledEdit15->text() + d->StringGrid2->Cell(1, 1); }, "", 1},
        {"1 at L 10: an error", 1, {1, 0, 0, 0x20, 0x41, 0},
         [](F* d) { return d->LabeledEdit7->text(); }, "", 1},
        {"12: nothing", 1, {12, 1, 2, 3}, [](F* d) { return d->LabeledEdit7->text(); }, ""},
        {"0: nothing", 1, {0}, [](F* d) { return d->LabeledEdit7->text(); }, ""},
        {"200: nothing", 1, {200, 9, 9}, [](F* d) { return d->LabeledEdit7->text(); }, ""},
        {"empty frame: an error", 1, {}, [](F* d) { return d->LabeledEdit7->text(); }, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b(1, c.lang);
        auto* d = b.forms->PacketD7_E7;
        d->ShowForm();
        const uint32_t before = b.main().ReceptionErrors();
        EXPECT_EQ(d->AnswerReceived, 0);
        b.Decode(0xE7, c.data);
        EXPECT_EQ(c.shown(d), c.expected);
        EXPECT_EQ(b.main().ReceptionErrors() - before, c.errors);
        // The flag is 0 after showing and becomes 1 with each frame of the table, including those
        // of wrong length, unknown parameter or no data at all.
        EXPECT_EQ(d->AnswerReceived, 1);
    }
}

TEST(ExtraParameters, AnswerForAnotherParameterShowsItsPanel) {
    Board b;
    auto* d = b.forms->PacketD7_E7;
    d->ShowForm();
    ASSERT_TRUE(d->GroupBox1->isVisible());
    // The bytes 34 12 are one 16-bit value, low byte first: 0x1234 = 4660. The four bytes after it
    // are shown one by one.
    b.Decode(0xE7, {100, 0x34, 0x12, 1, 2, 3, 4});
    EXPECT_TRUE(d->Panel12->isVisible());
    EXPECT_TRUE(d->GroupBox1->isVisible());
    // The window has to be tall enough that the added panel is not cut off at the bottom.
    EXPECT_GE(d->height(), d->Panel12->geometry().bottom());
    EXPECT_EQ(Texts({d->LabeledEdit26, d->LabeledEdit27, d->LabeledEdit28, d->LabeledEdit29,
                     d->LabeledEdit30})
                  .join(' '),
              "4660 1 2 3 4");
    b.Decode(0xE7, {4, 7, 8});
    EXPECT_TRUE(d->Panel3->isVisible());
    EXPECT_EQ(d->LabeledEdit10->text(), "7");
    // The next list change lays out only the chosen parameter.
    Pick(b, d, 2);
    EXPECT_FALSE(d->Panel12->isVisible());
    EXPECT_FALSE(d->Panel3->isVisible());
}

// With ZC_DIALOG_SCREENSHOTS set to a folder, a picture of each parameter's layout in both
// languages at 96 and 120 pixels per inch.
TEST(ExtraParameters, ParameterScreenshots) {
    const QString dir = qEnvironmentVariable("ZC_DIALOG_SCREENSHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZC_DIALOG_SCREENSHOTS names no folder";
    QDir().mkpath(dir);
    for (double ppi : {96.0, 120.0})
        for (int lang : {0, 1}) {
            Board b(1, lang, ppi);
            auto* d = b.forms->PacketD7_E7;
            d->ShowForm();
            for (int item = 0; item < 17; ++item) {
                d->ComboBox2->setCurrentIndex(item);
                d->ComboBox2Change();
                const QString name = QString("PacketD7_E7-%1-%2-%3dpi.png")
                                         .arg(PacketD7_E7Form::ParameterId(item))
                                         .arg(lang ? "en" : "ru")
                                         .arg(int(ppi));
                // The suffix .png selects the format. save returns false when the file cannot be
                // written, which fails the test but lets the other pictures go on.
                EXPECT_TRUE(d->grab().save(QDir(dir).filePath(name)));
            }
        }
}
