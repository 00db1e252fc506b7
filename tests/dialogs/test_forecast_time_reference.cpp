// The GDOP forecast dialog (its spin fields, its checks, the request of 37 or 39 bytes and the
// place it copies from the main window) and the time scale, time reference and differential
// correction dialog (its frames, checks and messages, what showing resets, and the corrections
// window that its service box opens).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DialogFixture.h"
#include "core/Conversions.h"
#include "dialogs/Packet1C1D_730F_55.h"
#include "dialogs/PacketB1_C1.h"
#include "service/Packet9A.h"
#include "sim/Wire.h"

using namespace zc;
using zc::test::Board;
using zc::test::Bytes;

namespace {

// Shifts the bits out from the low end, so the order is low byte first on any machine; 2.5, which
// is 0x4004000000000000, gives six zero bytes, then 04 40.
void PutF64(Bytes& b, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        b.push_back(uint8_t(u >> (8 * i)));
}
void PutF32(Bytes& b, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(u >> (8 * i)));
}

// The wire bytes of a request without the CRC block.
Bytes Wire(uint8_t id, const Bytes& data) {
    return sim::encodeFrame(id, data);
}

// A shown forecast dialog in Russian with an empty port log. d points to a dialog reached through
// the board's forms, so it is used only while b lives.
struct Forecast {
    Forecast() : b(1, 0) {
        d = b.forms->PacketB1_C1;
        d->ShowForm();
        b.port->clearWritten();
    }
    // A set of values that passes the checks, with Edit1 and Edit3 for the latitude and Edit2 and
    // Edit4 for the longitude. The refusal test changes one of them afterwards, so its message can
    // be traced to that change.
    void Fill() {
        d->CSpinEdit1->setText("2024");
        d->CSpinEdit2->setText("3");
        d->CSpinEdit3->setText("5");
        d->CSpinEdit4->setText("16"); // 0x10, which the wire doubles
        d->LabeledEdit5->setText("2.5");
        d->Edit1->setText("55");
        d->Edit3->setText("45.5");
        d->RadioButton1->setChecked(true);
        d->Edit2->setText("37");
        d->Edit4->setText("36");
        d->RadioButton3->setChecked(true);
        d->LabeledEdit8->setText("150");
    }
    Bytes Expected(bool optional) {
        // 2024 is 0x07E8, low byte first. The year takes two bytes and month, day and hour one
        // each; with 4 for the GDOP and 3 times 8 for the place this is 33 bytes, 37 with framing
        // and 39 with the optional pair.
        Bytes e = {0xE8, 0x07, 3, 5, 0x10};
        PutF32(e, 2.5f);
        // Longitude goes before latitude here, the other way round from the place in the
        // differential correction frame. The expected angles come from ParseLatLon, so this checks
        // their position and encoding, not the conversion itself.
        PutF64(e, ParseLatLon(37, 36.0f, 'E'));
        PutF64(e, ParseLatLon(55, 45.5f, 'N'));
        PutF64(e, 150.0);
        if (optional)
            e.insert(e.end(), {2, 10});
        return e;
    }
    Board b;
    PacketB1_C1Form* d;
};

} // namespace

TEST(ForecastDialog, RequestIsByteExact) {
    Forecast f;
    f.Fill();
    f.d->Button1Click();
    const Bytes plain = f.Expected(false);
    ASSERT_EQ(plain.size() + 4, 37u);
    EXPECT_EQ(f.b.port->written(), Wire(0xB1, plain));
    // The hour 0x10 goes out doubled; the frame ends 10 03 right after the height.
    const Bytes w = f.b.port->written();
    // Bytes 0 and 1 are 10 B1, 2 and 3 the year, 4 the month and 5 the day, so the doubled hour is
    // at 6 and 7. It is checked in the raw bytes, independently of the encoder behind Wire.
    EXPECT_EQ(Bytes(w.begin() + 6, w.begin() + 8), Bytes({0x10, 0x10}));

    f.b.port->clearWritten();
    f.d->CheckBox1->setChecked(true);
    EXPECT_TRUE(f.d->ComboBox1->isVisibleTo(f.d));
    EXPECT_TRUE(f.d->CSpinEdit5->isVisibleTo(f.d));
    f.d->ComboBox1->setCurrentIndex(2);
    f.d->CSpinEdit5->setText("10");
    f.d->Button1Click();
    EXPECT_EQ(f.b.port->written(), Wire(0xB1, f.Expected(true)));
    EXPECT_TRUE(f.b.ErrorTexts().isEmpty());
}

TEST(ForecastDialog, ChecksStopAtTheFirstFailure) {
    const struct {
        const char* what;
        std::function<void(PacketB1_C1Form&)> set;
        const char* message;
    } cases[] = {
        {"latitude -5", [](auto& d) { d.Edit1->setText("-5"); }, "Введите целочисленный параметр!"},
        {"latitude empty", [](auto& d) { d.Edit1->setText(""); }, "Введите целочисленный параметр!"},
        {"latitude 91", [](auto& d) { d.Edit1->setText("91"); }, "Введите число от 0 до 90!"},
        {"longitude -5", [](auto& d) { d.Edit2->setText("-5"); }, "Введите число от 0 до 180!"},
        {"longitude 181", [](auto& d) { d.Edit2->setText("181"); }, "Введите число от 0 до 180!"},
        {"minutes .5", [](auto& d) { d.Edit3->setText(".5"); }, "Введите число!"},
        {"height empty", [](auto& d) { d.LabeledEdit8->setText(""); }, "Введите число!"},
        {"GDOP", [](auto& d) { d.LabeledEdit5->setText("2,5"); }, "Введите число!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Forecast f;
        f.Fill();
        // Fill leaves the other fields valid, so the single message expected below belongs to the
        // field changed here. The wording depends on the field: -5 is no acceptable integer for
        // the latitude, but out of range for the longitude.
        c.set(*f.d);
        f.d->Button1Click();
        EXPECT_EQ(f.b.ErrorTexts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_TRUE(f.b.port->written().empty());
    }
}

TEST(ForecastDialog, SpinFieldsNormaliseWhatIsTyped) {
    Forecast f;
    const struct {
        SpinEdit* PacketB1_C1Form::*field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {&PacketB1_C1Form::CSpinEdit3, "32", "1"},     {&PacketB1_C1Form::CSpinEdit1, "", "2004"},
        {&PacketB1_C1Form::CSpinEdit1, "3001", "1"},   {&PacketB1_C1Form::CSpinEdit1, "20x24", "2024"},
        {&PacketB1_C1Form::CSpinEdit2, "0", "1"},      {&PacketB1_C1Form::CSpinEdit4, "24", "1"},
        {&PacketB1_C1Form::CSpinEdit4, "", "0"},       {&PacketB1_C1Form::CSpinEdit5, "91", "5"},
        {&PacketB1_C1Form::CSpinEdit5, "", "5"},       {&PacketB1_C1Form::CSpinEdit1, "99999999999999", "1"},
        {&PacketB1_C1Form::CSpinEdit3, "007", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        (f.d->*c.field)->setText(QString::fromLatin1(c.typed));
        // The text is corrected as soon as it is set. A number out of range is not moved to the
        // nearest limit but replaced: day 32, hour 24 and year 3001 become 1, and 91 in CSpinEdit5
        // becomes 5. An empty text has its own substitute, 2004 for the year and 0 for the hour.
        // Stray characters beside digits are dropped, so 20x24 becomes 2024.
        EXPECT_EQ((f.d->*c.field)->text(), c.shown);
    }
    EXPECT_TRUE(f.b.messages->shown.empty());
    // No digit at all: the conversion's message, and the text stays.
    f.d->CSpinEdit2->setText("ab");
    EXPECT_EQ(f.d->CSpinEdit2->text(), "ab");
    EXPECT_EQ(f.b.messages->shown.size(), 1u);
}

TEST(ForecastDialog, ShowingCopiesThePlaceFromTheMainWindow) {
    const QString deg = QString(QChar(0x00B0));
    struct Case {
        const char* what;
        bool english;
        QString lat, lon, height;
        QStringList fields; // Edit1, Edit3, Edit2, Edit4, LabeledEdit8
        bool south, west;
    };
    // The presets put in before showing. With English labels, and for an empty height cell, they
    // stay; an empty place cell instead writes zeros over them, which shows because no preset is
    // 0.
    const QStringList untouched = {"9", "9.9", "9", "9.9", "9.9"};
    // Long cell text is shortened on the way: latitude 123 gives 12, and the minutes keep ten
    // characters, 1.23456789. The letters S and W tick the south and west buttons; an empty cell
    // leaves them unticked.
    const Case cases[] = {
        {"5 30.5 S", false, "  5" + deg + "30.50000S   ", " 37" + deg + "36.00000W   ", "",
         {"5", "30.50000", "37", "36.00000", "9.9"}, true, true},
        {"empty cells", false, "", "", "", {"0", "0.00000", "0", "0.00000", "9.9"}, false, false},
        {"three-digit latitude, long minutes", false, "123" + deg + "1.2345678901234N   ",
         "179" + deg + "59.99999E   ", "",
         {"12", "1.23456789", "179", "59.99999", "9.9"}, false, false},
        {"English labels", true, "  5" + deg + "30.50000S   ", "", "", untouched, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b(1, c.english ? 1 : 0);
        PacketB1_C1Form& d = *b.forms->PacketB1_C1;
        for (QLineEdit* e : {d.Edit1, d.Edit3, d.Edit2, d.Edit4, static_cast<QLineEdit*>(d.LabeledEdit8)})
            e->setText(e == d.Edit1 || e == d.Edit2 ? "9" : "9.9");
        auto* g = b.main().StringGridMain;
        // The place is copied on showing, so the cells of column 3 are filled before ShowForm is
        // called.
        g->SetCell(3, 0, c.lat);
        g->SetCell(3, 1, c.lon);
        g->SetCell(3, 2, c.height);
        d.ShowForm();
        EXPECT_EQ(QStringList({d.Edit1->text(), d.Edit3->text(), d.Edit2->text(), d.Edit4->text(),
                               d.LabeledEdit8->text()}),
                  c.fields);
        EXPECT_EQ(d.RadioButton2->isChecked(), c.south);
        EXPECT_EQ(d.RadioButton4->isChecked(), c.west);
        // What was copied is sent as it stands.
        if (!c.english) {
            b.port->clearWritten();
            // Sent without any edit: the copied texts have to pass the same checks as typed ones,
            // the zeros of empty cells and the shortened digits included.
            d.Button1Click();
            EXPECT_TRUE(b.ErrorTexts().isEmpty());
            EXPECT_FALSE(b.port->written().empty());
        }
    }
}

// ---- The time scale, time reference and differential correction dialog ----------------------

namespace {

struct TimeDialog {
    explicit TimeDialog(int lang = 1) : b(1, lang) {
        d = b.forms->Packet1C1D_730F_55;
        d->ShowForm();
        // ShowForm leaves BitBtn_DCSet disabled and FormActivate enables it, so both are called,
        // in this order; the correction tests expect the button to be enabled.
        d->FormActivate();
        b.port->clearWritten();
    }
    // Sets the index and then runs the handler, which shows the inputs of the item and puts texts
    // back to their defaults. Values must therefore be typed after this call.
    void Choose(int trItem) {
        d->RadioGroup_TR->SetItemIndex(trItem);
        d->RadioGroup_TRClick();
    }
    void ChooseDc(int item) {
        d->ComboBox_DC->setCurrentIndex(item);
        d->ComboBox_DCChange();
    }
    void Coordinates(const char* minutes) {
        ChooseDc(2);
        d->Edit_Enter1->setText("55");
        d->Edit_Enter11->setText(minutes);
        d->RadioButton_N->setChecked(true);
        d->Edit_Enter2->setText("37");
        d->Edit_Enter22->setText("36");
        d->RadioButton_E->setChecked(true);
        d->Edit_Enter3->setText("150");
    }
    Board b;
    Packet1C1D_730F_55Form* d;
};

} // namespace

TEST(TimeReferenceDialog, TimeScaleMessageThenTheFrame) {
    TimeDialog t;
    EXPECT_FALSE(t.d->BitBtn_TSSet->isEnabled());
    t.d->RadioButton_UTC->click();
    EXPECT_TRUE(t.d->BitBtn_TSSet->isEnabled());
    // Starts true, so the check below also fails if the callback never runs. whileShown runs with
    // the message still open, which proves that the frame waits until the operator has
    // acknowledged it.
    bool sentBeforeAcknowledged = true;
    t.b.messages->whileShown = [&](const ShownMessage&) {
        sentBeforeAcknowledged = !t.b.port->written().empty();
    };
    t.d->BitBtn_TSSet->click();
    ASSERT_EQ(t.b.messages->shown.size(), 1u);
    EXPECT_EQ(t.b.messages->shown[0].text, QString::fromUtf8("Установленна шкала времени UTC"));
    EXPECT_EQ(t.b.messages->shown[0].icon, MsgIcon::None);
    EXPECT_FALSE(sentBeforeAcknowledged);
    EXPECT_EQ(t.b.port->written(), Bytes({0x10, 0x1C, 0x03, 0x10, 0x03}));
}

TEST(TimeReferenceDialog, TimeReferenceFramesAndRefusals) {
    Bytes delay = {0x01};
    PutF64(delay, 2.5);
    Bytes place = {0x07};
    for (double v : {0.97, 0.65, 150.25})
        PutF64(place, v);
    // An averaging time of 1140 is 0x0474 and goes out as 74 04; 0019 is just under the limit of
    // 20. With no fix mode chosen the value byte is left out, which turns the request into a
    // query.
    const struct {
        const char* what;
        int item;
        std::function<void(Packet1C1D_730F_55Form&)> set;
        Bytes sent;            // empty: refused
        const char* message;   // English
    } cases[] = {
        {"fix position mode", 0, [](auto& d) { d.ComboBox_Coord->setCurrentIndex(1); },
         Wire(0x1D, {0x00, 0x01}), nullptr},
        {"no mode: the query", 0, [](auto& d) { d.ComboBox_Coord->setCurrentIndex(-1); },
         Wire(0x1D, {0x00}), nullptr},
        {"delay 2.5", 1, [](auto& d) { d.Edit_Vvod->setText("2.5"); }, Wire(0x1D, delay), nullptr},
        {"delay empty", 1, [](auto& d) { d.Edit_Vvod->setText(""); }, {}, "Enter a value!"},
        {"delay beyond double", 1, [](auto& d) { d.Edit_Vvod->setText("1" + QString(400, '0')); },
         {}, "Enter a value!"},
        {"averaging 0019", 2, [](auto& d) { d.MaskEdit_TimeAve->setText("0019"); }, {},
         "Request cannot be sent! Data must be in range [20..1140]!"},
        {"averaging 1140", 2, [](auto& d) { d.MaskEdit_TimeAve->setText("1140"); },
         Wire(0x1D, {0x06, 0x74, 0x04}), nullptr},
        {"place", 3,
         [](auto& d) {
             d.Edit1->setText("0.97");
             d.Edit2->setText("0.65");
             d.Edit3->setText("150.25");
         },
         Wire(0x1D, place), nullptr},
        {"longitude empty", 3, [](auto& d) { d.Edit2->setText(""); }, {},
         "Enter a longitude value!"},
        {"altitude empty before latitude", 3,
         [](auto& d) {
             // With latitude and altitude both empty a single message, for the latitude, is
             // expected: the check ends at the first failure.
             d.Edit1->setText("");
             d.Edit3->setText("");
         },
         {}, "Enter a latitude value!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TimeDialog t;
        t.Choose(c.item);
        c.set(*t.d);
        t.d->BitBtn_TRSetClick();
        EXPECT_EQ(t.b.port->written(), c.sent);
        EXPECT_EQ(t.b.ErrorTexts(),
                  c.message ? QStringList({QString::fromLatin1(c.message)}) : QStringList());
    }
}

TEST(TimeReferenceDialog, ChoosingAnItemShowsItsInputs) {
    TimeDialog t;
    auto shown = [&](QWidget* w) { return w->isVisibleTo(t.d); };
    EXPECT_TRUE(shown(t.d->ComboBox_Coord));
    t.d->Edit_Vvod->setText("7");
    t.Choose(1);
    EXPECT_TRUE(shown(t.d->Edit_Vvod));
    // The typed 7 is gone, because choosing an item resets inputs. This reaches those of other
    // items too: below, the averaging time goes back from 0100 to 0020 when item 3 is chosen.
    EXPECT_EQ(t.d->Edit_Vvod->text(), "0.000");
    EXPECT_FALSE(shown(t.d->ComboBox_Coord));
    t.d->MaskEdit_TimeAve->setText("0100");
    t.Choose(3);
    EXPECT_TRUE(shown(t.d->Edit1));
    EXPECT_EQ(t.d->MaskEdit_TimeAve->text(), "0020");
    EXPECT_EQ(t.d->Edit1->palette().color(QPalette::Text), QColor(Qt::black));
    t.Choose(2);
    EXPECT_FALSE(shown(t.d->Panel2));
    // Black marks the place fields as in use, gray as out of use; the colour has to change with
    // the choice along with the visibility.
    EXPECT_EQ(t.d->Edit1->palette().color(QPalette::Text), QColor(0x80, 0x80, 0x80));
}

TEST(TimeReferenceDialog, DifferentialFramesAndRefusals) {
    auto placeData = [] {
        Bytes e = {0x03};
        PutF64(e, ParseLatLon(55, 45.5f, 'N'));
        PutF64(e, ParseLatLon(37, 36.0f, 'E'));
        PutF64(e, 150.0);
        return e;
    };
    const char* const integer = "Введите целочисленный параметр!";
    const char* const number = "Введите число!";
    // Minutes take a point or a comma, and both give the same bytes, but there must be digits on
    // either side and one separator: .5, 5. and 4.5,5 are refused.
    const struct {
        const char* what;
        std::function<void(TimeDialog&)> set;
        Bytes sent;
        const char* message;
    } cases[] = {
        {"COM2 at 115200",
         [](TimeDialog& t) {
             // Item 1 goes out as port byte 02, and 115200 is 0x0001C200, low byte first 00 C2 01
             // 00. The frame is written out by hand.
             t.ChooseDc(0);
             t.d->ComboBox_Com->setCurrentIndex(1);
             t.d->ComboBox_Rate->setCurrentIndex(9);
         },
         {0x10, 0x0F, 0x01, 0x02, 0x00, 0xC2, 0x01, 0x00, 0x10, 0x03}, nullptr},
        {"typed rate 250000",
         [](TimeDialog& t) {
             t.ChooseDc(0);
             t.d->ComboBox_Rate->setEditText("250000");
         },
         Wire(0x0F, {0x01, 0x01, 0x90, 0xD0, 0x03, 0x00}), nullptr},
        {"typed rate beyond 32 bits",
         [](TimeDialog& t) {
             // One above the 32-bit maximum; cut to 32 bits it would go out as rate 0.
             t.ChooseDc(0);
             t.d->ComboBox_Rate->setEditText("4294967296");
         },
         {}, integer},
        {"typed rate not a number",
         [](TimeDialog& t) {
             t.ChooseDc(0);
             t.d->ComboBox_Rate->setEditText("fast");
         },
         {}, integer},
        {"off",
         [](TimeDialog& t) {
             t.ChooseDc(1);
             t.d->ComboBox_On_Off->setCurrentIndex(1);
         },
         Wire(0x0F, {0x02, 0x00}), nullptr},
        {"place with 45.5", [](TimeDialog& t) { t.Coordinates("45.5"); }, Wire(0x0F, placeData()),
         nullptr},
        {"place with 45,5", [](TimeDialog& t) { t.Coordinates("45,5"); }, Wire(0x0F, placeData()),
         nullptr},
        {"minutes .5", [](TimeDialog& t) { t.Coordinates(".5"); }, {}, number},
        {"minutes 5.", [](TimeDialog& t) { t.Coordinates("5."); }, {}, number},
        {"minutes 4.5,5", [](TimeDialog& t) { t.Coordinates("4.5,5"); }, {}, number},
        {"minutes empty", [](TimeDialog& t) { t.Coordinates(""); }, {}, number},
        {"negative degrees",
         [](TimeDialog& t) {
             t.Coordinates("45.5");
             t.d->Edit_Enter2->setText("-5");
         },
         {}, integer},
        {"70000 degrees",
         [](TimeDialog& t) {
             // The limit for degrees here is that of 16 bits, 65535, and not the 90 or 180 of the
             // forecast dialog.
             t.Coordinates("45.5");
             t.d->Edit_Enter1->setText("70000");
         },
         {}, "Введите число от 0 до 65535!"},
        {"altitude -", 
         [](TimeDialog& t) {
             t.Coordinates("45.5");
             t.d->Edit_Enter3->setText("-");
         },
         {}, number},
        {"altitude beyond double",
         [](TimeDialog& t) {
             // 1 with 400 zeros is 1e400, beyond the largest double of about 1.8e308, and is
             // treated like a text that is no number.
             t.Coordinates("45.5");
             t.d->Edit_Enter3->setText("1" + QString(400, '0'));
         },
         {}, number},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TimeDialog t;
        c.set(t);
        EXPECT_TRUE(t.d->BitBtn_DCSet->isEnabled());
        t.d->BitBtn_DCSetClick();
        EXPECT_EQ(t.b.port->written(), c.sent);
        EXPECT_EQ(t.b.ErrorTexts(),
                  c.message ? QStringList({QString::fromUtf8(c.message)}) : QStringList());
    }
}

TEST(TimeReferenceDialog, ShowingResetsTheChoicesAndBlanksTheAnswers) {
    for (int lang : {1, 0}) {
        SCOPED_TRACE(lang);
        TimeDialog t(lang);
        Packet1C1D_730F_55Form& d = *t.d;
        // Leaves a choice, open inputs and answer texts behind, so that the checks after the
        // second showing fail if any of these is carried over.
        t.ChooseDc(2);
        d.StringGrid_73->SetCell(1, 1, "2.500");
        d.StringGrid_55->SetCell(1, 2, "on");
        d.CloseForm();
        d.ShowForm();
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(d.StringGrid_73->Cell(1, r), " ");
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(d.StringGrid_55->Cell(1, r), " ");
        EXPECT_FALSE(d.BitBtn_DCSet->isEnabled());
        EXPECT_FALSE(d.Edit_Enter1->isVisibleTo(&d));
        EXPECT_EQ(d.RadioGroup_TR->ItemIndex(), 0);
        // Item 0 in English; the Russian list is left without a choice.
        EXPECT_EQ(d.ComboBox_DC->currentIndex(), lang == 1 ? 0 : -1);
        EXPECT_TRUE(d.CheckBox1->isVisibleTo(&d)); // service mode
        d.FormActivate();
        EXPECT_TRUE(d.BitBtn_DCSet->isEnabled());
    }
}

TEST(TimeReferenceDialog, ServiceBoxOpensTheCorrectionsWindowAndBothCloseTogether) {
    TimeDialog t;
    Packet9AForm& w = *t.b.forms->Packet9A;
    t.d->CheckBox1->setChecked(true);
    EXPECT_TRUE(w.isVisible());
    w.CloseForm();
    // The tick and the window follow each other both ways: closing the window clears the tick, and
    // clearing the tick closes the window.
    EXPECT_FALSE(t.d->CheckBox1->isChecked());
    t.d->CheckBox1->setChecked(true);
    t.d->CheckBox1->setChecked(false);
    EXPECT_FALSE(w.isVisible());

    // Stop closes the window together with the visible dialog.
    t.d->CheckBox1->setChecked(true);
    t.b.main().StopLink();
    EXPECT_FALSE(t.d->isVisible());
    EXPECT_FALSE(w.isVisible());
}

TEST(TimeReferenceDialog, StopLeavesTheWindowOfAHiddenDialogOpen) {
    TimeDialog t;
    Packet9AForm& w = *t.b.forms->Packet9A;
    t.d->CheckBox1->setChecked(true);
    t.d->hide(); // hidden without its close handler
    t.b.main().StopLink();
    // hide() leaves the box ticked and the window open. StopLink then leaves the window alone,
    // because it closes it together with the dialog only while that is visible.
    EXPECT_TRUE(w.isVisible());
}
