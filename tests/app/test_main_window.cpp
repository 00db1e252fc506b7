// The main window as the switchboard: its lists, boxes and buttons, the end of an ephemeris
// download, the baud cell, the caption clicks, the layout by language and mode, and the close.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <map>

#include "AppFixture.h"
#include "core/MainLayout.h"
#include "core/Settings.h"
#include "dialogs/Packet0b_50.h"

using zc::test::AppFixture;
using Bytes = std::vector<uint8_t>;

namespace {

// Checks the main window by ticking rows, setting boxes, clicking buttons and advancing a test
// clock, then looking at which dialogs are visible and which frames reached the fake port. Board
// builds on the fixture by starting the link and clearing what that wrote, so a test sees just its
// own traffic and closes. The protocol and language come from the ini text and the service mode
// from the -S argument; together they decide which lists, boxes and texts appear. Tests of the
// caption, the layout and the first showing use the plain fixture, with no link started.
QByteArray Ini(int protocol, int lang, const char* baud = "115200") {
    return QByteArray("[Settings]\nPort=/dev/null\nBaud=") + baud +
           "\nParity=0\nCRC=0\nProtocol=" + QByteArray::number(protocol) +
           "\nLang=" + QByteArray::number(lang) + "\n";
}

// The whole program with a running link (templates allocated, lists enabled), counting the close
// hooks of every form.
struct Board : AppFixture {
    // The order matters: the link is started first, the grid cells are then filled, and the clock
    // moves on so that the probe finds them. Writes are cleared and the Closed hooks attached
    // last, so the startup adds nothing to either record.
    explicit Board(int protocol, bool service, int lang = 1)
        : AppFixture(96.0, service ? "-S" : "", Ini(protocol, lang)) {
        main().show();
        main().SettingsDialog()->cbCheckConnect->setChecked(false);
        main().Button_OpenClick();
        // The receiver answers, as the decoder would show it: the probe ends at its first look.
        auto* g = main().StringGridMain;
        // SetCell takes the column first, then the row: the date goes to column 1, row 0, and the
        // time below it to row 1.
        g->SetCell(1, 0, "16/04/2013");
        g->SetCell(1, 1, "12:00:00");
        g->SetCell(7, 0, "1234");
        g->SetCell(7, 2, "9");
        clock.advance(1);
        port->clearWritten();
        for (zc::Form* f : forms->All())
            QObject::connect(f, &zc::Form::Closed, [this, f] { ++closes[f->objectName()]; });
    }
    zc::Form* form(const char* name) { return forms->FindForm(name); }
    bool visible(const char* name) { return form(name)->isVisible(); }
    // Indexing the map adds a zero entry for a name not yet seen. A test that checks or compares
    // closes as a whole must not call this beforehand.
    int closed(const char* name) { return closes[name]; }
    // A tick by the operator (a tick from code runs nothing).
    static void tick(zc::CheckList* list, int row, bool on) {
        list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    std::map<QString, int> closes;
};

// Remembers how many frames had been written when a form became visible.
struct ShowSpy : QObject {
    // The spy filters the events of the watched form and borrows the port. writesAtShow stays -1
    // until a Show event arrives, and a later one overwrites it.
    ShowSpy(QWidget* w, const zc::FakeSerialPort* p) : port(p) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) writesAtShow = static_cast<int>(port->writes.size());
        // False lets the event go on to the form, so watching does not stop it from showing.
        return false;
    }
    const zc::FakeSerialPort* port;
    int writesAtShow = -1;
};

// Indexed by the row number of CheckListBox2, so the order must follow that list. Row 13,
// Packet25_53Form, is the one that is disabled without service mode.
const char* const kDialogRows[28] = {
    "Packet0b_50Form",   "Packet0d_51Form",     "Packet12_47Form",        "Packet13_41Form",
    "Packet17_42Form",   "Packet18_4849Form",   "Packet19_49Form",        "Packet1E_74Form",
    "Packet1F_72Form",   "Packet20_40Form",     "Packet21_60Form",        "Packet23_46Form",
    "Packet24_52Form",   "Packet25_53Form",     "Packet27_88Form",        "Packet32_89Form",
    "Packet37_8441Form", "Packet38_85Form",     "Packet39_87Form",        "PacketD4_E4Form",
    "Packet2A_4AForm",   "Packet2B_4BForm",     "Packet5C_5DForm",        "Packet35_93Form",
    "Packet30_44Form",   "Packet31_61Form",     "Packet1C1D_730F_55Form", "PacketDB_EBForm"};

const Bytes kTest26 = {0x10, 0x26, 0x10, 0x03};
const Bytes kVersion1B = {0x10, 0x1B, 0x10, 0x03};

}  // namespace

// ---- The request lists ------------------------------------------------------------------------

TEST(MainLists, EachRowOfTheDialogListShowsItsDialogAndUntickingClosesIt) {
    for (bool service : {false, true}) {
        Board b(1, service);
        zc::CheckList* list = b.main().CheckListBox2;
        ASSERT_EQ(list->count(), 28);
        for (int r = 0; r < 28; ++r) {
            SCOPED_TRACE(testing::Message()
                         << "row " << r << (service ? " service" : " restricted"));
            const bool enabled = service || r != 13;
            EXPECT_EQ(list->RowEnabled(r), enabled);
            if (!enabled) continue;
            const char* dialog = kDialogRows[r];
            // The neighbour wraps round, so row 27 is paired with row 0. In restricted mode row 12
            // is paired with the disabled row 13, whose close hook must run as well.
            const char* other = kDialogRows[(r + 1) % 28];
            const int otherCloses = b.closed(other);
            b.tick(list, r, true);
            EXPECT_TRUE(b.visible(dialog));
            // Every unticked row is re-applied: its dialog's close hook runs, open or not.
            EXPECT_EQ(b.closed(other), otherCloses + 1);
            // Taken after the tick, so that the check below measures the untick alone.
            const int closes = b.closed(dialog);
            b.tick(list, r, false);
            EXPECT_FALSE(b.visible(dialog));
            EXPECT_EQ(b.closed(dialog), closes + 1);
        }
    }
}

TEST(MainLists, BinrRequestRowsShowTheirDialogsAndSendWhatTheyAsk) {
    // An empty sent means that the row itself asks for nothing; the port is then left unchecked,
    // since the dialog may send a query of its own.
    const struct {
        int row;
        const char* dialog;  // null: the answer shows the dialog
        Bytes sent;
    } rows[] = {{0, "Packet11_43Form", {}},         {1, "Packet1b_70Form", kVersion1B},
                {2, nullptr, kTest26},              {3, "Packeta2_a3Form", {}},
                {4, "PacketB2_C2Form", {}},         {5, "PacketD7_E7Form", {}}};
    for (bool service : {false, true}) {
        Board b(1, service);
        zc::CheckList* list = b.main().CheckListBox1;
        ASSERT_EQ(list->count(), 6);
        // Created before a row is ticked, so it sees the version dialog from its first showing on.
        ShowSpy versionShown(b.form("Packet1b_70Form"), b.port);
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << "row " << row.row);
            EXPECT_TRUE(list->RowEnabled(row.row));
            b.port->clearWritten();
            b.tick(list, row.row, true);
            // The dialogs may send their own first query when shown; the main window sends
            // only what its row asks, before the dialog shows.
            if (!row.sent.empty()) {
                // This has to be an assertion that ends the test, because front() on an empty
                // vector is undefined.
                ASSERT_FALSE(b.port->writes.empty());
                EXPECT_EQ(b.port->writes.front(), row.sent);
            }
            if (row.dialog) {
                EXPECT_TRUE(b.visible(row.dialog));
            } else {
                EXPECT_EQ(b.port->writes, std::vector<Bytes>{row.sent});  // only 0x26
                EXPECT_FALSE(b.visible("Packet26_54Form"));
            }
            // Row 2 opens no dialog by itself, yet unticking it must still run the close of
            // Packet26_54Form, even though that form is not visible here.
            const char* closedOne = row.dialog ? row.dialog : "Packet26_54Form";
            const int closes = b.closed(closedOne);
            b.tick(list, row.row, false);
            EXPECT_EQ(b.closed(closedOne), closes + 1);
            if (row.dialog) {
                EXPECT_FALSE(b.visible(row.dialog));
            }
        }
        EXPECT_EQ(versionShown.writesAtShow, 1);  // 0x1B went out before the dialog showed

        // While the 26->54 row stays ticked, a click on another row sends the test again.
        b.tick(list, 2, true);
        b.port->clearWritten();
        b.tick(list, 0, true);
        // Counted rather than compared as a whole list, because the dialog of row 0 may add
        // queries of its own.
        EXPECT_EQ(std::count(b.port->writes.begin(), b.port->writes.end(), kTest26), 1);
    }
}

TEST(MainLists, NmeaRowsShowTheirDialogsAndTheReservedRowIsDisabledInRestrictedMode) {
    const char* const dialogs[4] = {"Packet0b_50Form", "ProfferPKON1Form", "ProfferProizvolForm",
                                    "ProfferPORZCForm"};
    for (bool service : {false, true}) {
        Board b(0, service);
        zc::CheckList* list = b.main().CheckListBox1;
        ASSERT_EQ(list->count(), 4);
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r << (service ? " service" : ""));
            // Row 3 is disabled in restricted mode, so its dialog is tried in service mode only.
            const bool enabled = service || r != 3;
            EXPECT_EQ(list->RowEnabled(r), enabled);
            if (!enabled) continue;
            b.tick(list, r, true);
            EXPECT_TRUE(b.visible(dialogs[r]));
            const int closes = b.closed(dialogs[r]);
            b.tick(list, r, false);
            EXPECT_FALSE(b.visible(dialogs[r]));
            EXPECT_EQ(b.closed(dialogs[r]), closes + 1);
        }
    }
}

TEST(MainLists, TicksFromCodeRunNothing) {
    Board b(1, true);
    // SetChecked is the way code ticks a row, unlike tick(), which changes the item as an operator
    // would. Row 2 of the other list sends 0x26 when an operator ticks it, so the empty port
    // proves that sending is suppressed as well as showing.
    b.main().CheckListBox2->SetChecked(3, true);
    b.main().CheckListBox1->SetChecked(2, true);
    EXPECT_FALSE(b.visible("Packet13_41Form"));
    EXPECT_TRUE(b.port->writes.empty());
    EXPECT_TRUE(b.closes.empty());
}

TEST(MainLists, UntickingThePortRowForgetsThatNewSettingsWereSent) {
    Board b(1, true);
    zc::Packet0b_50Form* dialog = b.forms->Packet0b_50;
    b.tick(b.main().CheckListBox2, 0, true);
    // Set by hand to stand for settings already sent. Ticking row 5 re-applies the unticked rows,
    // and row 0 is not one of them, so the mark lasts until row 0 itself is unticked.
    dialog->ChangeSent = 1;
    b.tick(b.main().CheckListBox2, 5, true);  // another row: row 0 stays ticked
    EXPECT_EQ(dialog->ChangeSent, 1);
    b.tick(b.main().CheckListBox2, 0, false);
    EXPECT_EQ(dialog->ChangeSent, 0);
}

// ---- The boxes ----------------------------------------------------------------------------

TEST(MainBoxes, EachBoxOpensTheDialogOfTheProtocolAndClosesIt) {
    // CheckBox8 is left out because it shows a group of the main window instead of a dialog; the
    // next test covers it.
    const struct {
        int box;
        const char* binr;
        const char* nmea;
    } boxes[] = {{1, "PacketD0Form", "ProfferPORZP_TForm"},
                 {2, "PacketD1B4_C4Form", "ProfferMSKForm"},
                 {3, "PacketD3_E3Form", "ProfferCRMSSForm"},
                 {4, "Packet16_56Form", "ProfferPORZP_MForm"},
                 {5, "PacketD6_E6Form", "ProfferPORZP_SForm"},
                 {6, "Packeta0_a1TabForm", "Packeta0_a1TabForm"},
                 {7, "UserPacketForm", "LOG_WndForm"},
                 {9, "Packet9c_9dForm", "Packet9c_9dForm"},
                 {10, "PacketEA_DAForm", "PacketEA_DAForm"},
                 {11, "PacketB1_C1Form", "PacketB1_C1Form"},
                 {12, "PacketDD_EDForm", "PacketDD_EDForm"}};
    for (int protocol : {1, 0}) {
        Board b(protocol, true);
        for (const auto& c : boxes) {
            SCOPED_TRACE(testing::Message() << "CheckBox" << c.box << " protocol " << protocol);
            const char* mine = protocol == 1 ? c.binr : c.nmea;
            const char* theirs = protocol == 1 ? c.nmea : c.binr;
            b.main().CheckBox[c.box]->setChecked(true);
            EXPECT_TRUE(b.visible(mine));
            // Boxes 6 and 9 to 12 open the same dialog in both protocols, where a check that the
            // other one is hidden would contradict the line above.
            if (std::string_view(mine) != theirs) {
                EXPECT_FALSE(b.visible(theirs));
            }
            const int closes = b.closed(mine);
            b.main().CheckBox[c.box]->setChecked(false);
            EXPECT_FALSE(b.visible(mine));
            // The forecast box only hides its dialog; every other box closes it.
            EXPECT_EQ(b.closed(mine), closes + (c.box == 11 ? 0 : 1));
        }
    }
}

TEST(MainBoxes, UserPacketsBoxAlsoHidesTheAnswerWindowAndTheGroupBoxShowsTheGroup) {
    Board b(1, true);
    zc::Form* answers = b.form("UserPacketOtvetForm");
    b.main().CheckBox7->setChecked(true);
    // Shown by hand, so that the untick has a visible window to hide.
    answers->show();
    b.main().CheckBox7->setChecked(false);
    EXPECT_FALSE(answers->isVisible());
    EXPECT_EQ(b.closed("UserPacketOtvetForm"), 0);  // hidden, not closed
    EXPECT_EQ(b.closed("UserPacketForm"), 1);

    // The group is already on view with protocol 1 in service mode; hiding it first makes the tick
    // prove that it brings the group back.
    b.main().GroupBox1->hide();
    b.main().CheckBox8->setChecked(true);
    EXPECT_FALSE(b.main().GroupBox1->isHidden());
    EXPECT_TRUE(b.main().GroupBox1->isEnabled());
    b.main().CheckBox8->setChecked(false);
    EXPECT_TRUE(b.main().GroupBox1->isHidden());
    EXPECT_FALSE(b.main().GroupBox1->isEnabled());
}

// ---- The buttons --------------------------------------------------------------------------

TEST(MainButtons, CancelAllAsksFirstAndSendsOnlyOnYes) {
    const struct {
        int lang;
        zc::MsgAnswer answer;
        const char* text;
        std::vector<Bytes> sent;
    } cases[] = {
        {1, zc::MsgAnswer::No, "Cancel all response packets?", {}},
        {1, zc::MsgAnswer::Yes, "Cancel all response packets?", {{0x10, 0x0E, 0x10, 0x03}}},
        {0, zc::MsgAnswer::Yes, "Отменить все запросы на передачу?", {{0x10, 0x0E, 0x10, 0x03}}},
    };
    for (const auto& c : cases) {
        Board b(1, false, c.lang);
        // The answer must be queued before the click, because the question is asked and answered
        // within it.
        b.messages->answers = {c.answer};
        b.main().BitBtn1->click();
        ASSERT_EQ(b.messages->shown.size(), 1u);
        const zc::ShownMessage& m = b.messages->shown[0];
        EXPECT_EQ(m.caption, "Warning!");
        EXPECT_EQ(m.text, QString::fromUtf8(c.text));
        EXPECT_EQ(m.icon, zc::MsgIcon::Question);
        EXPECT_EQ(m.buttons, zc::MsgButtons::YesNo);
        // For No the expected list is empty, so a single frame fails the test; for Yes exactly one
        // frame may go out.
        EXPECT_EQ(b.port->writes, c.sent);
    }
}

TEST(MainButtons, RestartAndAboutOpenTheirWindows) {
    Board b(1, false);
    b.main().BitBtn2->click();
    EXPECT_TRUE(b.visible("Packet01Form"));
    b.main().BitBtn_About->click();
    EXPECT_TRUE(b.visible("Form_About"));
}

// ---- The end of an ephemeris download ----------------------------------------------------

TEST(MainTimer1, EndsTheEphemerisStream3sAfterTheLastAnswer) {
    Board b(1, false);
    zc::Form* ephemeris = b.form("Packet19_49Form");
    std::vector<QPushButton*> buttons;
    ephemeris->show();
    for (const char* name : {"Button_Zapr", "BitBtn_Zapis", "BitBtnZagrFromFile", "BitBtn_Zagr"}) {
        auto* button = ephemeris->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        // The buttons are disabled by hand, so that finding them enabled later can be put down to
        // the timer.
        button->setEnabled(false);
        buttons.push_back(button);
    }
    zc::IntervalTimer* timer = b.main().Timer1;
    timer->setInterval(3000);  // the download starts
    b.clock.advance(2000);
    // The interval passes through 0 to restart the count: after 2000 ms a full 3000 ms begins
    // again, so the end comes at 5000 ms and the port is still silent at 4999 ms.
    timer->setInterval(0);  // an ephemeris answer restarts the count
    timer->setInterval(3000);
    b.clock.advance(2999);
    EXPECT_TRUE(b.port->writes.empty());
    b.clock.advance(1);
    EXPECT_EQ(b.port->writes, (std::vector<Bytes>{{0x10, 0x19, 0xFF, 0x00, 0x10, 0x03}}));
    ASSERT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.messages->shown[0].caption, "OK");
    EXPECT_EQ(b.messages->shown[0].text, "Ephemeris download completed");
    EXPECT_EQ(b.messages->shown[0].icon, zc::MsgIcon::None);
    for (QPushButton* button : buttons) EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(timer->interval(), 0);
    // The timer has set its interval to 0 by now, so another ten seconds must bring no second
    // frame.
    b.clock.advance(10000);
    EXPECT_EQ(b.port->writes.size(), 1u);

    // A dialog closed before the time is up: nothing is sent or said.
    timer->setInterval(3000);
    // The form is hidden while the timer runs. When the time is up the timer still stops, but the
    // counts of frames and messages stay at 1 from the first round.
    ephemeris->hide();
    b.clock.advance(3000);
    EXPECT_EQ(b.port->writes.size(), 1u);
    EXPECT_EQ(b.messages->shown.size(), 1u);
    EXPECT_FALSE(timer->isActive());
}

// ---- The baud cell ------------------------------------------------------------------------

namespace {

// Draws the grid into an image and counts the strongly red pixels inside one cell. The arguments
// are column then row, as in Cell, while the model's index takes the row first.
int RedPixels(zc::StringGrid* grid, int column, int row) {
    const QImage image = grid->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    int red = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red above 180 with green and blue below 90 leaves out white, grey and black as well
            // as pale shades of red.
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++red;
        }
    return red;
}

}  // namespace

TEST(MainBaudCell, RedOnlyWhileTheBaudSearchRuns) {
    // A baud of -1 in the ini makes the Start button begin a baud search, which the fixed 115200
    // of the other tests does not.
    AppFixture app(96.0, {}, Ini(1, 1, "-1"));
    app.main().show();
    zc::StringGrid* grid = app.main().StringGridMainF;
    EXPECT_EQ(RedPixels(grid, 0, 2), 0);
    app.main().Button_OpenClick();  // the search starts
    ASSERT_EQ(app.main().Conn.AutoBaudRunning, 1);
    app.clock.advance(500);
    // Asking for more than 10 pixels avoids depending on the exact drawing of the font. The cell
    // one row up shows that the colour stays within its own cell.
    EXPECT_GT(RedPixels(grid, 0, 2), 10);
    EXPECT_EQ(RedPixels(grid, 0, 1), 0);
    app.main().Button_OpenClick();  // the search is stopped
    EXPECT_EQ(RedPixels(grid, 0, 2), 0);
}

// ---- Caption clicks -----------------------------------------------------------------------

namespace {

// sendEvent hands the event straight to the given widget and returns once it is handled, so no
// child under the point gets it first and no event loop is needed.
void Mouse(QWidget* w, QEvent::Type type) {
    const QPointF at(300, 470);
    // The second button argument is the state after the event: none is held on a release, the left
    // one on a press or double click.
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void Click(QWidget* w) {
    Mouse(w, QEvent::MouseButtonPress);
    Mouse(w, QEvent::MouseButtonRelease);
}

void DoubleClick(QWidget* w) {
    // Qt delivers a double click as press, release, double click, release, so the window sees an
    // ordinary click first and must undo what that did to the caption.
    Click(w);
    Mouse(w, QEvent::MouseButtonDblClick);
    Mouse(w, QEvent::MouseButtonRelease);
}

}  // namespace

TEST(MainCaption, FirstClickAppendsTheIdOnceAndADoubleClickRestoresTheCaption) {
    for (bool service : {false, true}) {
        AppFixture app(96.0, service ? "-S" : "", Ini(1, 1));
        auto& m = app.main();
        m.show();
        // toUpper covers the whole string, so the hex digits come out in upper case too: process
        // number 6699 gives ID = 1A2B.
        const QString id =
            QString(" ID = %1").arg(QCoreApplication::applicationPid(), 0, 16).toUpper();
        Click(&m);
        Click(&m);
        // Two clicks leave one ID in the caption: the second click must not append it again.
        EXPECT_EQ(m.windowTitle(), "Zorvik Control - ver. 04.30 _ENG_" + id);
        DoubleClick(&m);
        // The restored caption is not the one from the first showing: the name differs, the
        // language mark is gone, and restricted mode adds (demo).
        const QString restored =
            QString("Zorvik Control_T - ver. 04.30") + (service ? "" : " (demo)");
        EXPECT_EQ(m.windowTitle(), restored);
        Click(&m);
        // The double click also clears the way for the ID, so the next single click appends it to
        // the restored caption.
        EXPECT_EQ(m.windowTitle(), restored + id);
    }
}

// ---- Language and layout ------------------------------------------------------------------

namespace {

QStringList Rows(const zc::CheckList* list) {
    QStringList out;
    for (int r = 0; r < list->count(); ++r) out << list->item(r)->text();
    return out;
}

// Builds the expected rows from a layout table, leaving out entries not marked Present, so the
// result can be shorter than count. count must not exceed the array size N, which is deduced from
// the argument.
template <size_t N>
QStringList TableTexts(const zc::RequestListEntry (&rows)[N], size_t count, bool english) {
    QStringList out;
    for (size_t i = 0; i < count; ++i)
        if (rows[i].Present)
            out << QString::fromUtf8(english ? rows[i].English : rows[i].Russian);
    return out;
}

// Every text the layout writes into the main window, in a fixed order.
QStringList MainTexts(zc::ComPortModuleForm& m) {
    // Nine single texts come first and the grid titles follow from index 9. The language test
    // relies on both positions, so a new text here shifts its indices.
    QStringList t = {m.windowTitle(),
                     m.LabeledEdit1->Label()->text(),
                     m.Button_Settings->text(),
                     m.StringGridMainF->Cell(0, 0),
                     m.BitBtn_About->text(),
                     m.Button_Open->text(),
                     m.CheckBox7->text(),
                     m.BitBtn1->text(),
                     m.BitBtn2->text()};
    for (const zc::LanguagePair& p : zc::MainGridTitles)
        t << m.StringGridMain->Cell(p.column, p.row);
    return t;
}

}  // namespace

TEST(MainLanguage, SwitchRewritesEveryTextUnticksTheRowsAndLeavesDialogsOpen) {
    Board b(1, true);
    auto& m = b.main();
    // The link is running here, so the start button reads Stop; the first-showing test, which
    // starts no link, finds Start.
    const QStringList english = MainTexts(m);
    EXPECT_EQ(english.mid(0, 9),
              (QStringList{"Zorvik Control - ver. 04.30 _ENG_", "COM error", "Settings",
                           "Settings:", "About", "Stop", "User packets",
                           "Cancel all response packet (0e)", "Receiver Restart (01)"}));
    b.tick(m.CheckListBox2, 3, true);
    b.tick(m.CheckListBox2, 14, true);
    b.tick(m.CheckListBox1, 0, true);
    // A copy of the close counts. closed() must not be called before the comparison below, as it
    // could add an entry and make the maps differ.
    const auto closesBefore = b.closes;

    m.cbEng->setChecked(false);
    const QStringList russian = MainTexts(m);
    EXPECT_EQ(russian.mid(0, 9),
              (QStringList{"Zorvik Control - ver. 04.30 _RUS_", "Ошибки пр.", "Настройки",
                           "Параметры:", "О программе", "Выкл", "Произвол. пакеты",
                           "Отмена всех запросов на передачу (0e)", "Перезапуск системы (01)"}));
    // Titles begin at index 9, so the last one checked, title 11, is russian[20].
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(russian[9 + i], QString::fromUtf8(zc::MainGridTitles[i].Russian));
    EXPECT_EQ(Rows(m.CheckListBox1), TableTexts(zc::BinrRequestRows, 6, false));
    EXPECT_EQ(Rows(m.CheckListBox2), TableTexts(zc::DialogRequestRows, 28, false));
    // The switch must untick the rows without acting on them: an operator's untick would close the
    // three dialogs checked below.
    for (zc::CheckList* list : {m.CheckListBox1, m.CheckListBox2})
        for (int r = 0; r < list->count(); ++r) EXPECT_FALSE(list->Checked(r));
    for (const char* open : {"Packet13_41Form", "Packet27_88Form", "Packet11_43Form"})
        EXPECT_TRUE(b.visible(open)) << open;
    EXPECT_EQ(b.closes, closesBefore);
    EXPECT_EQ(m.Mode.LanguageEnglish, 0);

    m.cbEng->setChecked(true);
    // Going back must give exactly the texts read at the start, so nothing of the Russian layout
    // may remain.
    EXPECT_EQ(MainTexts(m), english);
    EXPECT_EQ(Rows(m.CheckListBox2), TableTexts(zc::DialogRequestRows, 28, true));
}

TEST(MainLanguage, FirstShowingFollowsTheSettingsFile) {
    for (int lang : {1, 0}) {
        AppFixture app(96.0, {}, Ini(1, lang));
        app.main().show();
        EXPECT_EQ(app.main().cbEng->isChecked(), lang == 1);
        EXPECT_EQ(app.main().Button_Open->text(), lang == 1 ? "Start" : "Вкл");
        // The last six characters are the language mark with its leading space.
        EXPECT_EQ(app.main().windowTitle().right(6), lang == 1 ? " _ENG_" : " _RUS_");
        EXPECT_EQ(app.main().CheckListBox2->item(0)->text(),
                  QString::fromUtf8(lang == 1 ? "Serial port settings (0B->50)"
                                              : "Запрос/установка сост. порта (0B->50)"));
    }
}

TEST(MainLayout, ProtocolAndModeDecideWhatIsShown) {
    // The cancel column stands for both BitBtn1 and BitBtn2. The group needs protocol 1 and
    // service mode, CheckBox8 needs protocol 0 and service mode, and the long list depends on the
    // protocol alone.
    const struct {
        int protocol;
        bool service;
        int rows1;
        bool list2, cancel, group, box8;
        const char* box7;
    } cases[] = {
        {1, false, 6, true, true, false, false, "User packets"},
        {1, true, 6, true, true, true, false, "User packets"},
        {0, false, 4, false, false, false, false, "LOG window"},
        {0, true, 4, false, false, false, true, "LOG window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "protocol " << c.protocol << " service " << c.service);
        AppFixture app(96.0, c.service ? "-S" : "", Ini(c.protocol, 1));
        auto& m = app.main();
        m.show();
        EXPECT_EQ(m.CheckListBox1->count(), c.rows1);
        EXPECT_EQ(m.CheckListBox2->isVisible(), c.list2);
        EXPECT_EQ(m.BitBtn1->isVisible(), c.cancel);
        EXPECT_EQ(m.BitBtn2->isVisible(), c.cancel);
        EXPECT_EQ(m.GroupBox1->isVisible(), c.group);
        EXPECT_EQ(m.CheckBox8->isVisible(), c.box8);
        EXPECT_EQ(m.CheckBox7->text(), c.box7);
        // RestrictedMode is the inverse of the service argument: 0 with -S and 1 without it.
        EXPECT_EQ(m.Mode.RestrictedMode, c.service ? 0 : 1);
    }
}

TEST(MainLayout, ListHeightAndBoxWidthFollowTheDisplayScale) {
    const struct {
        double ppi;
        int protocol;
        int listHeight;
        int box7Width;
    } cases[] = {{96, 1, 100, 117}, {96, 0, 85, 140}, {120, 1, 125, 146}, {120, 0, 106, 175}};
    // Sizes at 120 pixels per inch are 1.25 times those at 96, in whole pixels: a height of 85
    // gives 106.25 and so 106, a width of 117 gives 146.25 and so 146.
    for (const auto& c : cases) {
        AppFixture app(c.ppi, {}, Ini(c.protocol, 1));
        app.main().show();
        EXPECT_EQ(app.main().CheckListBox1->height(), c.listHeight) << c.ppi;
        EXPECT_EQ(app.main().CheckBox7->width(), c.box7Width) << c.ppi;
        // Every row of the long list is within the window.
        EXPECT_LE(app.main().CheckListBox2->geometry().bottom(), app.main().height() - 1);
    }
}

// ---- The close ----------------------------------------------------------------------------

TEST(MainClose, EndsEveryTimerAndWorkerAndNothingReopensThePort) {
    Board b(1, false);
    b.main().Timer1->setInterval(3000);
    b.main().RestartLinkLater();  // a confirmed port change: start again 2 s later
    // Ten milliseconds leave both the 2 s restart and the 3 s timer waiting, so the close has
    // something to cancel.
    b.clock.advance(10);
    ASSERT_GT(b.clock.pending(), 0u);  // the restart, the timer and the connection check
    // Counted before the close; the same number a minute later, well past both waits, shows that
    // the cancelled restart did not open the port again.
    const size_t opens = b.port->opens.size();
    b.main().close();
    EXPECT_FALSE(b.port->isOpen());
    EXPECT_EQ(b.clock.pending(), 0u);
    b.clock.advance(60000);
    EXPECT_EQ(b.port->opens.size(), opens);
    EXPECT_FALSE(b.port->isOpen());
    EXPECT_TRUE(b.messages->shown.empty());
    // The file is read after the close and must still carry the baud rate the program was started
    // with.
    QFile ini(b.iniPath);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("Baud=115200"));
}
