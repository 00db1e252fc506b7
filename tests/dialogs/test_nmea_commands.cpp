// The NMEA command dialogs and the PKI control form on the fake port: each sentence byte for
// byte from the controls' settings, the checks of the zone time and of the periodic test box,
// the edits' bounds that keep every sentence within its buffer, and the 0xE8 answer.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <functional>
#include <string>

#include "DialogFixture.h"
#include "decoder/PkiAnswer.h"
#include "nmea/PKI_Control.h"
#include "nmea/ProfferMSK.h"
#include "nmea/ProfferPKON1.h"
#include "nmea/ProfferPORZC.h"
#include "nmea/ProfferPORZP_M.h"
#include "nmea/ProfferPORZP_T.h"
#include "nmea/ProfferProizvol.h"

using namespace zc;
using zc::test::Board;
using zc::test::Bytes;

namespace {

// Takes everything the fake port holds since its last clearing as one string, so a comparison
// covers the number and order of the sentences as well as their bytes.
std::string Written(Board& b) {
    const Bytes w = b.port->written();
    return std::string(w.begin(), w.end());
}

QString U(const char* s) {
    return QString::fromUtf8(s);
}

// The program in NMEA mode, service mode on, with every NMEA dialog shown in the language.
struct NmeaBoard : Board {
    // The base gets 0 for NMEA mode; the PKI tests below pass 1 and get binary packets instead.
    // The port is cleared last, so that bytes written while starting and showing stay out of the
    // expected sentences.
    explicit NmeaBoard(int lang = 1) : Board(0, lang) {
        for (const char* name : {"ProfferPKON1Form", "ProfferProizvolForm", "ProfferPORZCForm",
                                 "ProfferPORZP_TForm", "ProfferPORZP_MForm", "ProfferMSKForm"})
            form(name)->ShowForm();
        port->clearWritten();
    }
    ProfferPKON1Form& pkon1() { return *forms->ProfferPKON1; }
    ProfferPORZP_TForm& test() { return *forms->ProfferPORZP_T; }
    ProfferMSKForm& msk() { return *forms->ProfferMSK; }
    ProfferProizvolForm& free() { return *forms->ProfferProizvol; }
};

} // namespace

TEST(NmeaCommands, EachDialogSendsItsSentenceByteForByte) {
    // The two hex digits after "*" are the XOR of the characters between "$" and "*". For $PORZB:
    // 50^4F = 1F, ^52 = 4D, ^5A = 17, ^42 = 55, hence *55. Changing a field in an expected
    // sentence therefore means working out its checksum again.
    const struct Case {
        const char* what;
        int lang;
        std::function<void(NmeaBoard&)> act;
        const char* sent;
    } cases[] = {
        {"PKON1, Russian Gauss-Krüger datum, systems item 3, 3 h 0 min, minus", 0,
         [](NmeaBoard& b) {
             // The datum goes out as the number its list text begins with, and systems item 3 as
             // 10. Hours and minutes are each padded to two digits, so 3 and 0 give 0300, and
             // RadioButton2 turns the last field from A to V.
             auto& d = b.pkon1();
             d.ComboBox1->setCurrentText(U("254 - Пр. Гаусса-Крюг. на СК-42"));
             d.ComboBox2->setCurrentIndex(3);
             d.LabeledEdit1->setText("3");
             d.LabeledEdit2->setText("0");
             d.RadioButton2->setChecked(true);
             d.Button1->click();
         },
         "$PKON1,254,10,,,0300,V*4C\r\n"},
        {"PKON1, English PZ-90.02 is datum 4", 1,
         [](NmeaBoard& b) {
             // Only the datum is chosen here, so the rest of the sentence shows the dialog's
             // starting state: systems 00, two empty reserves, time 0000 and A.
             b.pkon1().ComboBox1->setCurrentText("4 - PZ-90.02");
             b.pkon1().Button1->click();
         },
         "$PKON1,4,00,,,0000,A*5E\r\n"},
        {"PKON1, English user datum 5 is 253, reserves as typed", 1,
         [](NmeaBoard& b) {
             // The reserve texts are copied as they are between the systems and the time, whatever
             // their length. Both time fields have two digits already and go out unpadded as 1245.
             auto& d = b.pkon1();
             d.ComboBox1->setCurrentText(U("253 - User datum №5"));
             d.LabeledEdit3->setText("x");
             d.LabeledEdit4->setText("yz");
             d.LabeledEdit1->setText("12");
             d.LabeledEdit2->setText("45");
             d.Button1->click();
         },
         "$PKON1,253,00,x,yz,1245,A*27\r\n"},
        {"PORZC defaults", 1, [](NmeaBoard& b) { b.forms->ProfferPORZC->Button1->click(); },
         "$PORZC,200,0,0,4,0,0,0*4E\r\n"},
        {"PORZC, an empty text is an empty field", 1,
         [](NmeaBoard& b) {
             // An empty field keeps its comma, so the fields after it stay in place. The checksum
             // follows: 4E without one "0" (30) is 7E, and replacing another "0" by "1.5"
             // (31^2E^35 = 2A) gives 64.
             b.forms->ProfferPORZC->LabeledEdit2->setText("");
             b.forms->ProfferPORZC->LabeledEdit5->setText("1.5");
             b.forms->ProfferPORZC->Button1->click();
         },
         "$PORZC,200,,0,4,1.5,0,0*64\r\n"},
        {"RZP T single test: 14 bytes", 1, [](NmeaBoard& b) { b.test().Button1->click(); },
         "$PORZP,T,*13\r\n"},
        {"RZP T periodic at rate 5", 1,
         [](NmeaBoard& b) {
             // The rate must be in its field before the click, because ticking the box reads it
             // and sends at once.
             b.test().LabeledEdit1->setText("5");
             b.test().CheckBox1->click();
         },
         "$PORZP,T,5*26\r\n"},
        {"RZP M defaults", 1, [](NmeaBoard& b) { b.forms->ProfferPORZP_M->Button1->click(); },
         "$PORZP,M,S,1,9600,1,9600*59\r\n"},
        {"RZP M, first characters of the modes", 1,
         [](NmeaBoard& b) {
             // The mode "2x" is cut to "2", while an empty mode goes out as an empty field without
             // a message. The beacon dialog differs: there an empty mode stops the sending.
             auto& d = *b.forms->ProfferPORZP_M;
             d.ComboBox1->setCurrentIndex(2);
             d.LabeledEdit6->setText("2x");
             d.LabeledEdit8->setText("");
             d.LabeledEdit9->setText("4800");
             d.Button1->click();
         },
         "$PORZP,M,D,2,9600,,4800*7F\r\n"},
        {"MSK defaults", 1, [](NmeaBoard& b) { b.msk().Button1->click(); },
         "$GPMSK,283.5,A,50,A,0,1*64\r\n"},
        {"MSK channel 12 sends its first character", 1,
         [](NmeaBoard& b) {
             // The channel field has room for one character in the sentence, so "12" goes out as
             // 1. The bit rate from ComboBox3 is sent whole.
             b.msk().LabeledEdit9->setText("12");
             b.msk().ComboBox1->setCurrentIndex(1);
             b.msk().ComboBox3->setCurrentText("200");
             b.msk().Button1->click();
         },
         "$GPMSK,283.5,M,200,A,0,1*5F\r\n"},
        {"free sentence preset $PORZB", 1,
         [](NmeaBoard& b) {
             // Item 0 is the preset shown at the start and item 1 is $PORZB. The dialog adds the
             // checksum and the line end to the chosen text.
             b.free().ComboBox1->setCurrentIndex(1);
             b.free().Button1->click();
         },
         "$PORZB*55\r\n"},
        {"free sentence, empty text", 1,
         [](NmeaBoard& b) {
             // An empty text is sent, not refused. The XOR over no characters is 0, so the
             // sentence is just *00 and the line end.
             b.free().ComboBox1->setEditText("");
             b.free().Button1->click();
         },
         "*00\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh board, since fields edited by one case would otherwise change the
        // sentence of the next.
        NmeaBoard b(c.lang);
        c.act(b);
        EXPECT_EQ(Written(b), c.sent);
        EXPECT_TRUE(b.messages->shown.empty());
    }
}

TEST(NmeaCommands, FreeSentenceHistoryListsEverySentText) {
    NmeaBoard b;
    QComboBox* list = b.free().ComboBox1;
    EXPECT_EQ(list->currentText(), "$POGLN,,,,");
    // Counted before the first send, because each click appends its text to this list. New entries
    // go behind the presets, whose indexes stay valid.
    const int presets = list->count();
    list->setCurrentIndex(1);
    b.free().Button1->click();
    // The second click sends the same text again, so appending to the history leaves the current
    // text alone. The repeated text gets a second entry and is not merged with the first.
    b.free().Button1->click();
    EXPECT_EQ(Written(b), "$PORZB*55\r\n$PORZB*55\r\n");
    ASSERT_EQ(list->count(), presets + 2);
    EXPECT_EQ(list->itemText(presets), "$PORZB");
    EXPECT_EQ(list->itemText(presets + 1), "$PORZB");
}

TEST(NmeaCommands, ZoneTimeChecksShowTheirMessageResetTheFieldAndSendNothing) {
    // A number out of range resets its own field to 0, while an empty or non-integer text stays
    // for the user to correct. The highest accepted values are 13 hours and 59 minutes. An empty
    // field has a message and caption of its own, different from those of a non-integer text.
    const struct Case {
        const char* hours;
        const char* minutes;
        const char* caption;
        const char* message;
        const char* hoursAfter;
        const char* minutesAfter;
    } cases[] = {
        {"", "0", "Ошибка", "Введите корректную поправку поясного времени!", "", "0"},
        {"3", "", "Ошибка", "Введите корректную поправку поясного времени!", "3", ""},
        {"1a", "0", "Error", "Введите целочисленный параметр!", "1a", "0"},
        {"14", "0", "Error", "Введите число от 0 до 13!", "0", "0"},
        {"3", "5x", "Error", "Введите целочисленный параметр!", "3", "5x"},
        {"3", "60", "Error", "Введите число от 0 до 59!", "3", "0"},
    };
    // The expected texts are the same for both languages: these messages stay Russian in the
    // English program too.
    for (int lang : {1, 0})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.hours) + ":" + c.minutes + (lang ? " English" : " Russian"));
            NmeaBoard b(lang);
            auto& d = b.pkon1();
            d.LabeledEdit1->setText(c.hours);
            d.LabeledEdit2->setText(c.minutes);
            d.Button1->click();
            // Exactly one message may appear. The check has to stop the case when there is none,
            // because the lines below read shown[0].
            ASSERT_EQ(b.messages->shown.size(), 1u);
            EXPECT_EQ(b.messages->shown[0].caption, U(c.caption));
            EXPECT_EQ(b.messages->shown[0].text, U(c.message));
            EXPECT_EQ(b.messages->shown[0].icon, MsgIcon::Warning);
            EXPECT_EQ(d.LabeledEdit1->text(), c.hoursAfter);
            EXPECT_EQ(d.LabeledEdit2->text(), c.minutesAfter);
            EXPECT_EQ(Written(b), "");
        }
}

TEST(NmeaCommands, PkonTextsAndListsFollowTheLanguage) {
    NmeaBoard ru(0);
    EXPECT_EQ(ru.pkon1().windowTitle(), U("Измен. настр. аппаратуры"));
    EXPECT_EQ(ru.pkon1().Label1->text(), U("Система координат"));
    // The number in front of the text is what the sentence carries, so item order and numbering
    // differ: item 4 is datum 249.
    EXPECT_EQ(ru.pkon1().ComboBox1->itemText(4), U("249 - Польз. сис. коорд. №1"));
    EXPECT_EQ(ru.pkon1().ComboBox2->itemText(0), U("00 - ГЛОНАСС + GPS"));
    EXPECT_EQ(ru.pkon1().Button1->text(), U("Установить"));
    NmeaBoard en(1);
    EXPECT_EQ(en.pkon1().windowTitle(), "Main Preferences");
    EXPECT_EQ(en.pkon1().GroupBox1->title(), "Zone Time");
    EXPECT_EQ(en.pkon1().LabeledEdit2->Label()->text(), "Minute");
    EXPECT_EQ(en.pkon1().ComboBox1->count(), 11);
    EXPECT_EQ(en.pkon1().ComboBox2->itemText(5), "12 - GLN+SBAS");
    EXPECT_EQ(en.pkon1().ComboBox1->currentIndex(), 0);
    EXPECT_EQ(en.free().Label1->text(), "NMEA message (without CRC(*hh))");
    EXPECT_EQ(en.free().Button1->text(), "Send");
}

TEST(NmeaCommands, PeriodicTestBoxChecksTheRateAndAnUntickSendsTheTestWithoutRate) {
    // A rate out of range becomes 1 and unticks the box; "12a" unticks it too but stays in the
    // field. That untick runs the same handler as the operator's and sends the test without rate.
    // An empty rate leaves the box ticked and sends nothing.
    const struct Case {
        const char* rate;
        const char* message; // null: none
        const char* rateAfter;
        bool tickedAfter;
        const char* sent;
    } cases[] = {
        {"0", "Введите число от 1 до 255!", "1", false, "$PORZP,T,*13\r\n"},
        {"", "Введите целочисленный параметр!", "", true, ""},
        {"12a", "Введите целочисленный параметр!", "12a", false, "$PORZP,T,*13\r\n"},
        {"255", nullptr, "255", true, "$PORZP,T,255*21\r\n"},
    };
    for (int lang : {1, 0})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("rate \"") + c.rate + "\"" + (lang ? " English" : " Russian"));
            NmeaBoard b(lang);
            auto& d = b.test();
            d.LabeledEdit1->setText(c.rate);
            d.CheckBox1->click();
            if (c.message) {
                // Compares the whole list, so a second error text would fail the case as well as a
                // wrong one.
                ASSERT_EQ(b.ErrorTexts(), QStringList{U(c.message)});
            } else {
                EXPECT_TRUE(b.messages->shown.empty());
            }
            EXPECT_EQ(d.LabeledEdit1->text(), c.rateAfter);
            EXPECT_EQ(d.CheckBox1->isChecked(), c.tickedAfter);
            EXPECT_EQ(Written(b), c.sent);
        }
    // The operator's untick sends the test without rate.
    NmeaBoard b;
    // The rate digit is the only difference between the two sentences: the checksum 13 of the
    // empty rate, XORed with "5" (35), gives 26.
    b.test().LabeledEdit1->setText("5");
    b.test().CheckBox1->click();
    b.test().CheckBox1->click();
    EXPECT_EQ(Written(b), "$PORZP,T,5*26\r\n$PORZP,T,*13\r\n");
}

TEST(NmeaCommands, AnEmptyModeOrChannelOfTheBeaconDialogSendsNothing) {
    // These three fields must hold some text. The message puts the field's Russian name in place
    // of %1, although the board runs in English.
    const struct Case {
        const char* what;
        std::function<void(ProfferMSKForm&)> empty;
        const char* field;
    } cases[] = {
        {"frequency mode", [](ProfferMSKForm& d) { d.ComboBox1->setEditText(""); },
         "Режим работы по частоте"},
        {"bit-rate mode", [](ProfferMSKForm& d) { d.ComboBox2->setEditText(""); },
         "Режим работы по скор."},
        {"channel", [](ProfferMSKForm& d) { d.LabeledEdit9->setText(""); }, "Номер канала"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NmeaBoard b;
        c.empty(b.msk());
        b.msk().Button1->click();
        EXPECT_EQ(b.ErrorTexts(), QStringList{U("Заполните поле \"%1\"!").arg(U(c.field))});
        EXPECT_EQ(Written(b), "");
    }
}

// Every typed field at its edit's maximum length: the sentence still fits its 100 bytes and
// goes out whole.
TEST(NmeaCommands, FieldsAtTheirMaximumLengthsGiveAWholeSentenceWithinItsBuffer) {
    // Qt cuts a set text at the edit's maximum length, so 200 characters fill an edit to its own
    // limit. Raising a limit in a dialog therefore changes the length measured here.
    auto fill = [](QLineEdit* e) { e->setText(QString(200, QLatin1Char('9'))); };
    const struct Case {
        const char* what;
        std::function<void(NmeaBoard&)> act;
        size_t length; // of the sentence, "$" to LF
    } cases[] = {
        {"PKON1",
         [&](NmeaBoard& b) {
             // 25 characters without the reserves, plus 2 * 36, make 97. The datum here has one
             // digit; one of three digits such as 254 would bring the sentence to 99, still within
             // 100.
             fill(b.pkon1().LabeledEdit3);
             fill(b.pkon1().LabeledEdit4);
             b.pkon1().Button1->click();
         },
         97}, // reserves of 36 characters
        {"PORZC",
         [&](NmeaBoard& b) {
             // The name takes 6 characters, each of the seven fields a comma and 11, the checksum
             // and line end 5: 6 + 84 + 5 = 95.
             for (LabeledEdit* e : b.forms->ProfferPORZC->RequestEdits())
                 fill(e);
             b.forms->ProfferPORZC->Button1->click();
         },
         95}, // seven fields of 11
        {"RZP M",
         [&](NmeaBoard& b) {
             fill(b.forms->ProfferPORZP_M->LabeledEdit7);
             fill(b.forms->ProfferPORZP_M->LabeledEdit9);
             b.forms->ProfferPORZP_M->Button1->click();
         },
         81}, // rates of 30
        {"MSK",
         [&](NmeaBoard& b) {
             // 6 for the name, 21 each for frequency and rate with their commas, 4 for the
             // interval, 6 for the three one-character fields and 5 for the end: 63.
             fill(b.msk().LabeledEdit6);
             fill(b.msk().ComboBox3->lineEdit());
             fill(b.msk().LabeledEdit8);
             b.msk().Button1->click();
         },
         63}, // frequency and rate of 20, interval of 3
        {"free sentence",
         [&](NmeaBoard& b) {
             // The edit keeps "$" and 94 nines. With "*", two checksum digits, CR and LF that is
             // 95 + 5 = 100, so one more character would exceed the limit.
             b.free().ComboBox1->setEditText("$" + QString(200, QLatin1Char('9')));
             b.free().Button1->click();
         },
         100}, // a text of 95
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NmeaBoard b;
        c.act(b);
        const std::string s = Written(b);
        EXPECT_TRUE(b.messages->shown.empty());
        EXPECT_EQ(s.size(), c.length) << s;
        EXPECT_LE(s.size(), 100u);
        // The line end is written last, so finding it shows that the sentence was not cut short.
        EXPECT_EQ(s.substr(s.size() - 2), "\r\n");
    }
}

TEST(PkiControl, TheButtonSendsTheSentenceInRequestD8) {
    Board b(1, 1);
    PKI_ControlForm& d = *b.forms->PKI_Control;
    d.Button1Click();
    const std::string text = "$GPMSK,287.5,M,200,M,5,1*52\r\n";
    // The text travels inside a binary packet: 0x10 and the id in front, 0x10 0x03 behind. It has
    // 29 characters and none of them is 0x10, so nothing is doubled and the packet has 29 + 4 = 33
    // bytes.
    Bytes want = {0x10, 0xD8};
    want.insert(want.end(), text.begin(), text.end());
    want.insert(want.end(), {0x10, 0x03});
    EXPECT_EQ(want.size(), 33u);
    EXPECT_EQ(b.port->written(), want);

    // The longest text the edit takes fills the template to its last byte.
    b.port->clearWritten();
    d.LabeledEdit1->setText("$" + QString(200, QLatin1Char('A')));
    EXPECT_EQ(d.LabeledEdit1->text().size(), kPkiTextMaxLength);
    d.Button1Click();
    EXPECT_EQ(b.port->written().size(), 100u);
    EXPECT_TRUE(b.messages->shown.empty());
}

TEST(PkiControl, TheAnswerShowsItsStatusAndIsNeverAReceptionError) {
    Board b(1, 1);
    QLabel* label = b.forms->PKI_Control->Label6;
    // Read after the start and compared at the end, so only the answers decoded in this test can
    // change the count.
    const uint32_t errors = b.main().ReceptionErrors();
    b.Decode(0xE8, {7});
    EXPECT_EQ(label->text(), U("Ответ: 7"));
    // Only the first data byte is shown, as an unsigned decimal; the five bytes after it are
    // ignored.
    b.Decode(0xE8, {200, 1, 2, 3, 4, 5});
    EXPECT_EQ(label->text(), U("Ответ: 200"));
    // No data byte (L 4), and at L 8 in CRC mode only the CRC block: the label stays.
    b.Decode(0xE8, {});
    EXPECT_EQ(label->text(), U("Ответ: 200"));
    b.main().Rx.CrcMode = 1;
    b.Decode(0xE8, {}, true);
    EXPECT_EQ(label->text(), U("Ответ: 200"));
    // With the CRC block removed one data byte is left, and the label follows it again.
    b.Decode(0xE8, {9}, true);
    EXPECT_EQ(label->text(), U("Ответ: 9"));
    // At L 8 without CRC mode the four bytes are data.
    b.main().Rx.CrcMode = 0;
    // Four data bytes make the same length as an empty answer with its CRC block, so only CrcMode
    // tells the two apart. The first byte, 0x10, is shown as 16.
    b.Decode(0xE8, {0x10, 0xFF, 0, 0});
    EXPECT_EQ(label->text(), U("Ответ: 16"));
    EXPECT_EQ(b.main().ReceptionErrors(), errors);
}
