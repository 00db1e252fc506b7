// The sentence decoder: the main window's summary, the NMEA dialogs' answers and the port
// settings answer, through the whole receive path (fake port, assembler, decoder).
#include <gtest/gtest.h>

#include <QComboBox>

#include "NmeaFixture.h"
#include "core/LOG_WND.h"
#include "core/Settings.h"
#include "dialogs/Packet0b_50.h"
#include "nmea/NmeaDecoder.h"
#include "nmea/ProfferCRMSS.h"
#include "nmea/ProfferMSK.h"
#include "nmea/ProfferPORZC.h"
#include "nmea/ProfferPORZP_M.h"
#include "nmea/ProfferPORZP_S.h"
#include "nmea/ProfferPORZP_T.h"

using namespace zc;
using zc::test::NmeaApp;
using zc::test::S;

namespace {

// One cell of the main window's grid and the text a case expects there, in UTF-8.
struct Cell {
    int column, row;
    const char* text;
};
// Column 1 holds date, time and RMS, column 3 latitude, longitude and altitude, column 5 the north
// and east speed, and column 7 the receiver id and the satellite count.
const std::pair<int, int> kValueCells[] = {{1, 0}, {1, 1}, {1, 2}, {3, 0}, {3, 1},
                                           {3, 2}, {5, 0}, {5, 1}, {7, 0}, {7, 2}};

// A sentence of no type the decoder knows, whose characters 20 to 26 are ",123.4,": a short GGA
// after it would read an altitude there if fields were read past the "*".
const std::string kGsv = S("GPGSV,1,1,01,03,030,123.4,M,45");

} // namespace

// Speeds are shown in metres per second, split by course: 10 knots are 5.144 m/s, so course 90
// gives north 0.000 and east 5.144, and 1 knot at 180 gives north -0.514. Longitude loses the
// leading zero of its three degree digits below 100, so "01131.000" becomes 11°31.000, while
// latitude keeps both of its digits.
TEST(NmeaDecoder, FillsTheMainWindowsSummaryInBothLanguages) {
    // The short GGA that follows this sentence is 20 characters long with its CR LF, so its own
    // text ends at index 19 and whatever the longer sentence left would start at index 20. This
    // check keeps the case meaningful if the text above is edited.
    ASSERT_EQ(kGsv.substr(20, 7), ",123.4,");
    // A field that is empty, malformed or too short leaves its cell alone and does not stop the
    // others: the RMC with time "1235" and date "2303" still fills position and speed. In the RMC
    // with the long date, that field begins at position 49 and ends at 114, so the date is skipped
    // while the fields before it count.
    struct Case {
        const char* what;
        std::vector<std::string> sentences;
        std::vector<Cell> changed; // every other value cell stays as it was
    } const cases[] = {
        {"GGA of the GPS talker",
         {S("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")},
         {{7, 2, "08"}, {3, 2, "545.400"}}},
        {"GGA of the combined talker, below the geoid",
         {S("GNGGA,123519,4807.038,N,01131.000,E,1,14,0.9,-12.5,M,46.9,M,,")},
         {{7, 2, "14"}, {3, 2, "-12.500"}}},
        {"GGA without an altitude",
         {S("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,")},
         {{7, 2, "08"}}},
        {"GGA whose altitude is no number",
         {S("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,1.2.3,M,,M,,")},
         {{7, 2, "08"}}},
        {"a short GGA after a longer sentence", {kGsv, S("GPGGA,,,,,,,05")}, {{7, 2, "05"}}},
        {"RMC north and east, 10 knots at 90 degrees",
         {S("GPRMC,123519.00,A,4807.038,N,01131.000,E,10.0,90.0,230394,003.1,W")},
         {{1, 1, "12:35:19"},
          {3, 0, "48°07.038N"},
          {3, 1, "11°31.000E"},
          {5, 0, "0.000"},
          {5, 1, "5.144"},
          {1, 0, "23.03.94"}}},
        {"RMC south and west, 1 knot due south",
         {S("GNRMC,235959,A,3351.123,S,15112.456,W,1.0,180.0,311299,,,A")},
         {{1, 1, "23:59:59"},
          {3, 0, "33°51.123S"},
          {3, 1, "151°12.456W"},
          {5, 0, "-0.514"},
          {5, 1, "0.000"},
          {1, 0, "31.12.99"}}},
        {"RMC of a longitude below 100 degrees, due north",
         {S("GPRMC,000000,A,0012.5,S,07005.5,W,10,0,010100,,")},
         {{1, 1, "00:00:00"},
          {3, 0, "00°12.5S"},
          {3, 1, "70°05.5W"},
          {5, 0, "5.144"},
          {5, 1, "0.000"},
          {1, 0, "01.01.00"}}},
        {"RMC without a fix",
         {S("GPRMC,123519,V,,,,,,,230394,,,N")},
         {{1, 1, "12:35:19"}, {1, 0, "23.03.94"}}},
        {"RMC whose time and date are shorter than six characters",
         {S("GPRMC,1235,A,4807.038,N,01131.000,E,0.0,0.0,2303,,")},
         {{3, 0, "48°07.038N"}, {3, 1, "11°31.000E"}, {5, 0, "0.000"}, {5, 1, "0.000"}}},
        {"RMC with a course but no speed, and hemispheres without coordinates",
         {S("GPRMC,123519,A,,N,,E,,45.0,230394,,")},
         {{1, 1, "12:35:19"}, {1, 0, "23.03.94"}}},
        {"RMC whose date field runs past position 99",
         {S("GPRMC,123519,A,4807.038,N,01131.000,E,10.0,90.0,230394" + std::string(60, '0'))},
         {{1, 1, "12:35:19"},
          {3, 0, "48°07.038N"},
          {3, 1, "11°31.000E"},
          {5, 0, "0.000"},
          {5, 1, "5.144"}}},
        {"RZD: zero, point, five, seven keeps its zero", {S("PORZD,A,0.57")}, {{1, 2, "0.57"}}},
        {"RZD: two leading zeros before a seven", {S("PORZD,A,007")}, {{1, 2, "7"}}},
        {"RZD: three zeros", {S("PORZD,A,000")}, {{1, 2, "0"}}},
        {"RZD: zero-padded", {S("PORZD,A,002.50")}, {{1, 2, "2.50"}}},
        {"RZD without an RMS", {S("PORZD,A,")}, {}},
        {"RZE", {S("PORZE,32,4.30,104729,,,,,,,ZRV-32")}, {{7, 0, "ZRV-32"}}},
        {"RZE of an id in code page 1251",
         {S("PORZE,,,,,,,,,,\xC7\xD0\xC2-32")},
         {{7, 0, "ЗРВ-32"}}},
        {"RZE without its tenth field", {S("PORZE,32,4.30,104729")}, {}},
        {"a type without a branch", {kGsv}, {}},
        {"a sentence with nothing but its address", {S("GPGGA")}, {}},
        {"a bad checksum",
         {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,M,,*00\r\n"},
         {}},
    };
    for (const int english : {1, 0}) {
        NmeaApp app(english);
        for (const Case& c : cases) {
            // The dash marks a cell as untouched. Without this reset a value from the previous
            // case could pass for one written by the current case.
            for (auto [col, row] : kValueCells)
                app.main().StringGridMain->SetCell(col, row, "-");
            // A case may feed several sentences in a row, because what an earlier one leaves
            // behind must not leak into the next.
            for (const std::string& s : c.sentences)
                app.feed(s);
            for (auto [col, row] : kValueCells) {
                QString expected = "-";
                // A cell the case does not list must still show the dash, so a stray write fails
                // the test just like a missing one.
                for (const Cell& w : c.changed)
                    if (w.column == col && w.row == row)
                        expected = QString::fromUtf8(w.text);
                EXPECT_EQ(app.cell(col, row), expected)
                    << c.what << ", cell (" << col << "," << row << "), english " << english;
            }
        }
        // Bad checksums, unknown types and unreadable fields are all passed over without a message
        // box.
        EXPECT_TRUE(app.messages->shown.empty());
    }
}

// The sentences of one dialog are fed in sequence on purpose: an empty field in a later answer
// keeps the text of an earlier one, so each expectation depends on the feeds before it.
TEST(NmeaDecoder, WritesTheAnswersOfTheNmeaDialogs) {
    NmeaApp app;
    FormRegistry& f = *app.forms;
    auto edits = [](std::initializer_list<LabeledEdit*> list) {
        QStringList t;
        for (LabeledEdit* e : list)
            t << e->text();
        return t;
    };

    // Validity criteria: the answer group shows with the first answer that is read whole.
    ProfferPORZCForm& c = *f.ProfferPORZC;
    // The head and the first six fields take 21 characters, so the 80 digits of the seventh run to
    // position 100, past the limit. The six before it are written, the seventh stays empty and the
    // group stays hidden.
    app.feed(S("PORZC,150,1,2,3,4,5," + std::string(80, '6')));
    EXPECT_TRUE(c.GroupBox2->isHidden());
    EXPECT_EQ(edits({c.LabeledEdit8, c.LabeledEdit13, c.LabeledEdit14}),
              QStringList({"150", "5", ""}));
    app.feed(S("PORZC,200,0,0,4,0,0,0"));
    EXPECT_FALSE(c.GroupBox2->isHidden());
    // Just the first and last fields carry text, so "0", "0", "4", "0", "0" in the middle are left
    // over from the answer before.
    app.feed(S("PORZC,180,,,,,,9"));
    EXPECT_EQ(edits({c.LabeledEdit8, c.LabeledEdit9, c.LabeledEdit10, c.LabeledEdit11,
                     c.LabeledEdit12, c.LabeledEdit13, c.LabeledEdit14}),
              QStringList({"180", "0", "0", "4", "0", "0", "9"}));

    ProfferMSKForm& m = *f.ProfferMSK;
    app.feed(S("GPMSK,283.5,A,50,A,0,1"));
    // The second answer changes one field, from "A" to "M"; its empty fields keep the first
    // answer's values.
    app.feed(S("GPMSK,,M,,,,"));
    EXPECT_EQ(edits({m.LabeledEdit1, m.LabeledEdit2, m.LabeledEdit3, m.LabeledEdit4, m.LabeledEdit5,
                     m.LabeledEdit7}),
              QStringList({"283.5", "M", "50", "A", "0", "1"}));

    // Correction receiver: each subtype fills its own dialog only.
    StringGrid& test = *f.ProfferPORZP_T->StringGrid1;
    StringGrid& sync = *f.ProfferPORZP_S->StringGrid1;
    ProfferPORZP_MForm& mode = *f.ProfferPORZP_M;
    // The field after the address selects the dialog: T fills the test grid, M the mode dialog's
    // edits and S the synchronisation grid.
    app.feed(S("PORZP,T,OK,1.02,2.0,M3.1"));
    // An empty subtype is not taken for S although an S follows it, and X matches no dialog. The
    // checks below find the test grid as T left it and the other two empty.
    app.feed(S("PORZP,,S"));
    app.feed(S("PORZP,X,1,2,3,4"));
    EXPECT_EQ(QStringList({test.Cell(1, 1), test.Cell(1, 2), test.Cell(1, 3), test.Cell(1, 4)}),
              QStringList({"OK", "1.02", "2.0", "M3.1"}));
    EXPECT_EQ(edits({mode.LabeledEdit5, mode.LabeledEdit1}), QStringList({"", ""}));
    EXPECT_EQ(sync.Cell(1, 1), "");
    app.feed(S("PORZP,M,S,1,9600,2,4800"));
    app.feed(S("PORZP,S,1,0,1,1"));
    // Row 2 alone changes, to "FAIL"; "OK" in row 1 survives the empty field.
    app.feed(S("PORZP,T,,FAIL,,"));
    EXPECT_EQ(edits({mode.LabeledEdit5, mode.LabeledEdit1, mode.LabeledEdit2, mode.LabeledEdit3,
                     mode.LabeledEdit4}),
              QStringList({"S", "1", "9600", "2", "4800"}));
    EXPECT_EQ(QStringList({sync.Cell(1, 1), sync.Cell(1, 2), sync.Cell(1, 3), sync.Cell(1, 4)}),
              QStringList({"1", "0", "1", "1"}));
    EXPECT_EQ(QStringList({test.Cell(1, 1), test.Cell(1, 2)}), QStringList({"OK", "FAIL"}));
    // Answers go to column 1, so the titles in column 0 must come through unchanged.
    EXPECT_EQ(test.Cell(0, 1), QString::fromUtf8("Результаты теста"));
}

// The fifth field after the address is the channel, and it is also the grid column. The first four
// fields go to rows 1 to 4 and the channel itself to row 5.
TEST(NmeaDecoder, EachBeaconStatusGoesToItsChannelsColumnAndOtherChannelsAreIgnored) {
    NmeaApp app;
    StringGrid& g = *app.forms->ProfferCRMSS->StringGrid1;
    auto column = [&g](int c) {
        QStringList t;
        for (int r = 1; r <= 5; ++r)
            t << g.Cell(c, r);
        return t;
    };
    // Taken before the feeds, because a channel of 0 used directly as a column would overwrite
    // these titles.
    const QStringList titles = column(0);
    app.feed(S("GPMSS,55,21,283.5,100,1"));
    app.feed(S("GNMSS,40,12,287.0,200,2"));
    // The second status for channel 1 has no frequency, and its cell becomes empty. Here a new
    // status replaces the whole column, unlike the answers in the dialogs, where an empty field
    // keeps the old text.
    app.feed(S("GPMSS,50,20,,100,1"));
    app.feed(S("GPMSS,30,9,290.5,50,3"));
    // Channels outside the grid's columns and texts that are not plain numbers are dropped. "+2x"
    // must not be read as 2, which would replace the values of channel 2.
    for (const char* channel : {"0", "5", "", "x", "-1", "+2x"})
        app.feed(S(std::string("GPMSS,99,99,999,999,") + channel));
    EXPECT_EQ(column(1), QStringList({"50", "20", "", "100", "1"}));
    EXPECT_EQ(column(2), QStringList({"40", "12", "287.0", "200", "2"}));
    EXPECT_EQ(column(3), QStringList({"30", "9", "290.5", "50", "3"}));
    EXPECT_EQ(column(4), QStringList({"", "", "", "", ""}));
    EXPECT_EQ(column(0), titles);
    EXPECT_EQ(g.Cell(1, 0), QString::fromUtf8("Значение"));
}

// ---- The port settings answer ------------------------------------------------------------------

namespace {

// The port dialog as it stands after the operator applied new settings in NMEA mode.
QComboBox& NmeaProtocolList(Packet0b_50Form& d) {
    // The list is looked up by object name and created when the dialog has none. A new one gets
    // the dialog as parent, which then owns and deletes it.
    auto* combo = d.findChild<QComboBox*>("ComboBoxProtocol");
    if (!combo) {
        combo = new QComboBox(&d);
        combo->setObjectName("ComboBoxProtocol");
    }
    // Clearing first keeps the indexes right when the list already has entries: index 3 must be "3
    // - BINR", the same number the PORZA sentence carries.
    combo->clear();
    combo->addItems({"0 - current", "1 - NMEA", "2 - RTCM-104", "3 - BINR", "4 - BINR2"});
    return *combo;
}

} // namespace

// With ChangeSent not set, an answer is purely informative: it shows the panel and fills the three
// edits, while the link and the stored settings stay as they are.
TEST(NmeaDecoder, RzaOnlyFillsThePortDialogUntilNewSettingsWereSent) {
    NmeaApp app;
    Packet0b_50Form& d = *app.forms->Packet0b_50;
    app.feed(S("GPRZA,2,1152000,4"));
    EXPECT_FALSE(d.Panel1->isHidden());
    EXPECT_EQ(QStringList({d.LabeledEdit1->text(), d.LabeledEdit2->text(), d.LabeledEdit3->text()}),
              QStringList({"2", "1152000", "4"}));
    // Empty fields clear the edits here, so the dialog shows the last answer and not a mix of two.
    app.feed(S("PORZA,,,"));
    EXPECT_EQ(QStringList({d.LabeledEdit1->text(), d.LabeledEdit2->text(), d.LabeledEdit3->text()}),
              QStringList({"", "", ""}));
    EXPECT_TRUE(app.messages->shown.empty());
    EXPECT_TRUE(app.port->isOpen());
    EXPECT_EQ(app.main().Settings.BaudRate, 4800);
}

// Three things must agree before the link is moved: a change was sent, the answer names the port
// in use, and its baud text yields a rate. The stop and the restart then run on the clock, 2000 ms
// in total.
TEST(NmeaDecoder, ConfirmedChangeOfOurOwnPortMovesTheLinkToBinrAt115200) {
    for (const int english : {1, 0}) {
        NmeaApp app(english);
        Packet0b_50Form& d = *app.forms->Packet0b_50;
        NmeaProtocolList(d).setCurrentIndex(3);
        d.ComboBoxPort->setCurrentIndex(0);
        d.ChangeSent = 1;
        app.clock.advance(2500); // the connection check is over
        app.port->clearWritten();

        app.feed(S("PORZA,0,115200,3"));
        ASSERT_EQ(app.messages->shown.size(), 1u);
        EXPECT_EQ(app.messages->shown[0].caption, "OK");
        EXPECT_EQ(app.messages->shown[0].text, QString::fromUtf8("Настройки порта COM0 изменены!"));
        EXPECT_EQ(app.messages->shown[0].icon, MsgIcon::None);
        ComPortModuleForm& m = app.main();
        EXPECT_EQ(m.Settings.BaudRate, 115200);
        // The stored protocol number is not the list index: entry 3, BINR, is kept as 1, and
        // parity 1 goes with it.
        EXPECT_EQ(m.Settings.Protocol, 1);
        EXPECT_EQ(m.Settings.Parity, 1);
        EXPECT_EQ(SettingsForm::ProtocolIsNmea, 0);
        EXPECT_EQ(m.StringGridMainF->Cell(0, 2), "115200");
        EXPECT_EQ(m.StringGridMainF->Cell(0, 3), "BINR");
        EXPECT_EQ(d.LabeledEdit2->text(), "115200");
        // The answer does not reset the flag.
        EXPECT_EQ(d.ChangeSent, 1);
        // The receiver speaks BINR now: its periodic outputs are cancelled, then the link stops.
        EXPECT_TRUE(app.port->writes.empty());  // the stop's first step comes after the answer
        // Advancing by 0 runs the steps that are already due without letting time pass.
        app.clock.advance(0);
        ASSERT_EQ(app.port->writes.size(), 1u);
        // A BINR frame opens with 0x10 and the request id, here 0x0E, and closes with 0x10 0x03.
        EXPECT_EQ(app.port->writes[0], (std::vector<uint8_t>{0x10, 0x0E, 0x10, 0x03}));
        // The port stays open for 200 ms after the cancel and closes on the last of them; one step
        // on each side pins down the limit.
        app.clock.advance(199);
        EXPECT_TRUE(app.port->isOpen());
        app.clock.advance(1);
        EXPECT_FALSE(app.port->isOpen());

        const size_t opens = app.port->opens.size();
        app.port->clearWritten();
        // With the 200 ms already gone, 1800 more make the 2000 ms after which the port is opened
        // again, now with the new rate and parity.
        app.clock.advance(1799);
        EXPECT_EQ(app.port->opens.size(), opens);
        app.clock.advance(1);
        ASSERT_EQ(app.port->opens.size(), opens + 1);
        EXPECT_EQ(app.port->opens.back().baud, 115200);
        EXPECT_EQ(app.port->opens.back().parity, 1);
        ASSERT_FALSE(app.port->writes.empty());
        EXPECT_EQ(app.port->writes[0], (std::vector<uint8_t>{0x10, 0x21, 0x01, 0x10, 0x03}));
        EXPECT_EQ(m.ButtonOpenTag, 1);
    }
}

// The operator gets the message in each of these cases; what differs is whether the program's own
// link follows. If it does not, the port stays open at 4800.
TEST(NmeaDecoder, ConfirmedChangeKeepsTheLinkForAnotherPortOrABaudTextThatIsNoRate) {
    struct Case {
        const char* what;
        int port;
        std::string baud;
        bool retarget;
        int32_t rate;
    } const cases[] = {
        {"another port", 1, "9600", false, 0},
        {"an empty baud text", 0, "", false, 0},
        {"eight characters", 0, "11520000", false, 0},
        {"no number", 0, "fast", false, 0},
        {"zero", 0, "0", false, 0},
        {"a text that begins with a standard rate", 0, "96001", true, 9600},
        {"a rate of its own", 0, "1200", true, 1200},
    };
    for (const Case& c : cases) {
        NmeaApp app;
        Packet0b_50Form& d = *app.forms->Packet0b_50;
        NmeaProtocolList(d).setCurrentIndex(1);
        d.ComboBoxPort->setCurrentIndex(c.port);
        d.ChangeSent = 1;
        // The start's own timers must have run out first, or their writes and steps would mix with
        // those of the change.
        app.clock.advance(2500);
        app.feed(S("PORZA," + std::to_string(c.port) + "," + c.baud + ",1"));
        ASSERT_EQ(app.messages->shown.size(), 1u) << c.what;
        app.clock.advance(0);
        // A link that stays in NMEA is closed at the first step, without the 200 ms that follow a
        // BINR cancel.
        EXPECT_EQ(app.port->isOpen(), !c.retarget) << c.what;
        EXPECT_EQ(app.main().Settings.BaudRate, c.retarget ? c.rate : 4800) << c.what;
        // This covers the whole wait before the restart, so a retargeted link is open again at its
        // new rate and the others have simply stayed open.
        app.clock.advance(2000);
        EXPECT_TRUE(app.port->isOpen()) << c.what;
        EXPECT_EQ(app.port->baud, c.retarget ? c.rate : 4800) << c.what;
        EXPECT_EQ(app.port->parity, 0) << c.what;
        EXPECT_EQ(SettingsForm::ProtocolIsNmea, 1) << c.what;
    }
}

// A text of up to seven characters may begin with a standard rate and carry a tail: "2304001"
// gives 230400 and "9600ab" gives 9600. Otherwise the whole text must be a positive number, so
// "1152" stays 1152 and "12a" gives nothing. Eight characters or more give nothing, even "9600
// baud".
TEST(NmeaDecoder, RzaBaudTextsAndTheirRates) {
    struct Case {
        const char* text;
        std::optional<int32_t> rate;
    } const cases[] = {
        {"4800", 4800},      {"115200", 115200}, {"1152", 1152}, {"921600", 921600},
        {"9600ab", 9600},    {"1200", 1200},     {"", {}},       {"12345678", {}},
        {"9600 baud", {}},   {"-4800", {}},      {"0", {}},      {"12a", {}},
        {"2304001", 230400}, {"+300", 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RzaRetargetBaud(c.text), c.rate) << c.text;
}

// Listing needs an accepted checksum and at most 100 bytes including CR LF. Lines are kept without
// their CR LF, hence the chopped(2) in the expectations.
TEST(NmeaDecoder, ListsEverySentenceInTheLogWindowWhileItIsVisible) {
    NmeaApp app;
    LOG_WndForm& log = *app.forms->LOG_Wnd;
    const std::string hidden = S("PORZD,A,1.0");
    // "$PXXXX," is 7 characters and the closing part 5, so 88 letters make exactly 100 bytes and
    // 89 make one too many.
    const std::string of100 = S("PXXXX," + std::string(88, 'A'));
    const std::string of101 = S("PXXXX," + std::string(89, 'A'));
    ASSERT_EQ(of100.size(), 100u);
    app.feed(hidden);
    log.ShowForm();
    // Five sentences arrive in one piece and three are listed: the one of 101 bytes and the one
    // with checksum 00 are left out.
    app.feed(kGsv + S("GPGGA,,,,,,,05") + of100 + of101 + "$GPGGA,,,,,,,06*00\r\n");
    EXPECT_EQ(log.Lines(), QStringList({QString::fromStdString(kGsv).chopped(2),
                                        QString::fromStdString(S("GPGGA,,,,,,,05")).chopped(2),
                                        QString::fromStdString(of100).chopped(2)}));
    log.PauseClick();
    app.feed(S("PORZD,A,2.0") + S("PORZD,A,3.0"));
    // While paused, the window keeps its three lines and new ones collect in LogPauseBuffer; the
    // second click below adds them, which makes five.
    EXPECT_EQ(log.Lines().size(), 3);
    EXPECT_EQ(app.main().Mode.LogPauseBuffer,
              QStringList({QString::fromStdString(S("PORZD,A,2.0")).chopped(2),
                           QString::fromStdString(S("PORZD,A,3.0")).chopped(2)}));
    EXPECT_EQ(app.cell(1, 2), "3.0"); // decoded all the same
    log.PauseClick();
    EXPECT_EQ(log.Lines().size(), 5);
    // Closing ends the listing and drops the old lines: the sentence fed while the window is
    // closed is missing after it is shown again, and so are the five before it.
    log.CloseForm();
    app.feed(hidden);
    log.ShowForm();
    EXPECT_TRUE(log.Lines().isEmpty());
}
