// The settings file and the settings dialog.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>

#include "AppFixture.h"
#include "core/Comm.h"
#include "core/Settings.h"
#include "platform/IniFile.h"
#include "platform/Pty.h"

using zc::test::AppFixture;

namespace {

// A file that can't be opened gives the same empty array as an empty file.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A missing file and a missing key differ: without a file the link defaults to COM1, 4800 baud,
// BINR with parity, while a section lacking the keys gives an empty port, baud 0 and NMEA. Numbers
// out of range fall back to the first set, so Baud=-7 becomes 4800, but -1 is valid and stands for
// automatic.
TEST(SettingsFile, ReadRulesAsATable) {
    struct Case {
        const char* what;
        QByteArray ini;
        const char* port;
        int baud, protocol, parity, crc, lang;
        const char* cells[3];  // port, baud, protocol of the settings column
    } cases[] = {
        {"no file", QByteArray(), "COM1", 4800, 1, 1, 0, 1, {"COM1", "4800", "BINR"}},
        {"empty section", "[Settings]\n", "", 0, 0, 0, 0, 1, {"COM1", "0", "NMEA"}},
        {"full", "[Settings]\nPort=/dev/null\nBaud=115200\nProtocol=1\nParity=0\nCRC=1\nLang=0\n",
         "/dev/null", 115200, 1, 0, 1, 0, {"/dev/null", "115200", "BINR"}},
        {"automatic baud", "[Settings]\nBaud=-1\n", "", -1, 0, 0, 0, 1,
         {"COM1", "Авто", "NMEA"}},
        {"not integers count as missing", "[Settings]\nBaud=fast\nProtocol=x\nCRC=\nLang=yes\n",
         "", 0, 0, 0, 0, 1, {"COM1", "0", "NMEA"}},
        {"values out of range take the defaults", "[Settings]\nBaud=-7\nProtocol=5\nParity=2\n",
         "", 4800, 1, 1, 0, 1, {"COM1", "4800", "BINR"}},
        {"yes/no keys: any value but 0", "[Settings]\nCRC=7\nLang=3\n", "", 0, 0, 0, 1, 1,
         {"COM1", "0", "NMEA"}},
        {"unknown port shows COM1", "[Settings]\nPort=COM77\n", "COM77", 0, 0, 0, 0, 1,
         {"COM1", "0", "NMEA"}},
    };
    for (const Case& c : cases) {
        AppFixture app(96.0, {}, c.ini);
        const zc::LinkSettings& s = app.main().Settings;
        // The stored name and the grid cell are checked apart because they can differ: COM77 is
        // kept in the settings while the cell shows COM1.
        EXPECT_EQ(s.PortName, c.port) << c.what;
        EXPECT_EQ(s.BaudRate, c.baud) << c.what;
        EXPECT_EQ(s.Protocol, c.protocol) << c.what;
        EXPECT_EQ(s.Parity, c.parity) << c.what;
        EXPECT_EQ(s.CrcSetting, c.crc) << c.what;
        EXPECT_EQ(app.main().Mode.IniLanguageEnglish, c.lang) << c.what;
        // The three expected texts belong to grid rows 1 to 3, hence the offset of one.
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(app.main().StringGridMainF->Cell(0, r + 1), QString::fromUtf8(c.cells[r]))
                << c.what << " row " << r + 1;
    }
}

// The values in the file differ from the defaults where they can (57600 baud, CRC on, Lang 0), so
// defaults written by mistake would show up. The foreign section checks that saving keeps entries
// the program doesn't use.
TEST(SettingsFile, WrittenOnCloseAndReadBack) {
    QString path;
    QTemporaryDir keep;
    {
        AppFixture app(96.0, {}, "[Settings]\nPort=/dev/null\nBaud=57600\nProtocol=1\nParity=1\n"
                                 "CRC=1\nLang=0\n[Other]\nKey=kept\n");
        app.main().show();
        app.main().Settings.ParityOff = 1;  // never stored: BINR comes back with odd parity
        app.main().Settings.Parity = 0;
        app.main().close();
        // Copied into a directory declared outside the block, so the result can still be read once
        // the fixture is gone.
        path = keep.filePath("copy.ini");
        QFile::copy(app.iniPath, path);
    }
    zc::IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(ini.Read("Settings", "Port"), "/dev/null");
    EXPECT_EQ(ini.ReadInt("Settings", "Baud"), 57600);
    EXPECT_EQ(ini.ReadInt("Settings", "Parity"), 1);
    EXPECT_EQ(ini.ReadInt("Settings", "CRC"), 1);
    EXPECT_EQ(ini.ReadInt("Settings", "Lang"), 0);
    EXPECT_EQ(ini.Read("Other", "Key"), "kept");
    // Searches the raw bytes, so the key would be found in whatever section it had been written
    // to.
    EXPECT_FALSE(ReadAll(path).contains("ParityOff"));
}

namespace {

// Starts with the settings dialog already open over a BINR configuration, so a test that closes it
// has to call ShowForm again before the next round.
struct Dialog : AppFixture {
    Dialog() : AppFixture(96.0, {}, "[Settings]\nPort=/dev/null\nBaud=4800\nProtocol=1\nParity=1\n"
                                    "CRC=0\nLang=1\n") {
        main().show();
        s().ShowForm();
    }
    zc::SettingsForm& s() { return *main().SettingsDialog(); }
};

}  // namespace

TEST(SettingsDialog, ShowDisablesTheMainWindowAndSelectsTheSettings) {
    Dialog d;
    EXPECT_FALSE(d.main().isEnabled());
    EXPECT_EQ(d.s().ComboBoxBaud->currentText(), "4800");
    EXPECT_EQ(d.s().ComboBoxProtocol->currentText(), "BINR");
    EXPECT_TRUE(d.s().ComboBoxCRC->isEnabled());
    EXPECT_EQ(d.s().ComboBoxCRC->currentText(), "OFF");
    EXPECT_EQ(d.s().windowTitle(), "Port settings");
    d.s().ButtonCancelClick();
    EXPECT_TRUE(d.main().isEnabled());
    EXPECT_FALSE(d.s().isVisible());
}

// The start of the word for automatic is enough, and the alphabet typed decides the text shown:
// "Au" gives "Auto" and "Авт" gives "Авто", both stored as -1. An empty text and "0" share one
// message, while text that doesn't convert to an int is quoted back.
TEST(SettingsDialog, ApplyTakesBaudTexts) {
    struct Case {
        const char* typed;
        bool accepted;
        int baud;
        // Holds the grid cell's text for an accepted baud and the message text for a refused one;
        // the baud field is not used for refusals.
        const char* shown;
    } cases[] = {
        {"Au", true, -1, "Auto"},  {"A", true, -1, "Auto"},     {"Авт", true, -1, "Авто"},
        {"19200", true, 19200, "19200"}, {"", false, 0, "Can't set the baud!!!!"},
        {"0", false, 0, "Can't set the baud!!!!"},
        {"99999999999", false, 0, "'99999999999' is not a valid integer value"},
        {"12a", false, 0, "'12a' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, since an accepted baud closes it and the messages of earlier
        // cases would add to the count.
        Dialog d;
        d.s().ComboBoxBaud->setEditText(QString::fromUtf8(c.typed));
        d.s().ButtonApplyClick();
        if (c.accepted) {
            EXPECT_TRUE(d.messages->shown.empty()) << c.typed;
            EXPECT_EQ(d.main().Settings.BaudRate, c.baud) << c.typed;
            EXPECT_EQ(d.main().StringGridMainF->Cell(0, 2), QString::fromUtf8(c.shown)) << c.typed;
            EXPECT_TRUE(d.main().isEnabled());
            EXPECT_FALSE(d.s().isVisible());
        } else {
            ASSERT_EQ(d.messages->shown.size(), 1u) << c.typed;
            EXPECT_EQ(d.messages->shown[0].text, c.shown);
            EXPECT_EQ(d.messages->shown[0].caption, "Error");
            // A refusal changes nothing: the baud stays at the file's 4800 and the dialog stays
            // open over the disabled main window, ready for another try.
            EXPECT_EQ(d.main().Settings.BaudRate, 4800) << c.typed;
            EXPECT_TRUE(d.s().isVisible());
            EXPECT_FALSE(d.main().isEnabled());
        }
    }
}

TEST(SettingsDialog, ParityOffAndCrcOnApply) {
    Dialog d;
    // Ticking this box switches parity off: Parity goes from the file's 1 to 0 and ParityOff
    // records that it was done here.
    d.s().CheckBoxOdd->setChecked(true);
    d.s().ComboBoxCRC->setCurrentIndex(1);
    d.s().ButtonApplyClick();
    EXPECT_EQ(d.main().Settings.Parity, 0);
    EXPECT_EQ(d.main().Settings.ParityOff, 1);
    EXPECT_EQ(d.main().Settings.CrcSetting, 1);
    EXPECT_EQ(d.main().Rx.CrcMode, 1);  // at once, also on a running link
}

TEST(SettingsDialog, ProtocolChangesOnlyWithApply) {
    Dialog d;
    d.s().ComboBoxProtocol->setCurrentIndex(0);
    // Calls the handler directly, so the test doesn't depend on which signal of the combo box
    // leads to it. Choosing NMEA (index 0) disables the CRC box at once, but the protocol flag and
    // the settings wait for Apply.
    d.s().ComboBoxProtocolChange(0);
    EXPECT_FALSE(d.s().ComboBoxCRC->isEnabled());
    d.s().ButtonCancelClick();
    EXPECT_EQ(zc::SettingsForm::ProtocolIsNmea, 0);
    EXPECT_EQ(d.main().Settings.Protocol, 1);

    d.s().ShowForm();
    d.s().ComboBoxProtocol->setCurrentIndex(0);
    d.s().ComboBoxProtocolChange(0);
    d.s().ButtonApplyClick();
    EXPECT_EQ(zc::SettingsForm::ProtocolIsNmea, 1);
    EXPECT_EQ(d.main().Settings.Protocol, 0);
    // Applying NMEA clears the parity that the file had set to 1.
    EXPECT_EQ(d.main().Settings.Parity, 0);
    EXPECT_EQ(d.main().CheckListBox1->count(), 4);  // laid out for NMEA
    EXPECT_FALSE(d.main().CheckListBox2->isVisible());
}

// Apply must check the baud before it commits the protocol. If it switched first, a refused baud
// followed by Cancel would leave the program half in NMEA, with the flag, the settings, the grid
// and the check lists disagreeing.
TEST(SettingsDialog, RejectedBaudThenCancelKeepsProtocolAndLayout) {
    for (const char* baud : {"", "12a"}) {
        Dialog d;
        // Taken before the dialog is touched, so the later comparison needs no fixed number of
        // BINR rows.
        const int binrRows = d.main().CheckListBox1->count();
        d.s().ComboBoxProtocol->setCurrentIndex(0);  // NMEA
        d.s().ComboBoxProtocolChange(0);
        d.s().ComboBoxBaud->setEditText(baud);
        d.s().ButtonApplyClick();
        ASSERT_EQ(d.messages->shown.size(), 1u) << baud;
        d.s().ButtonCancelClick();
        EXPECT_EQ(zc::SettingsForm::ProtocolIsNmea, 0) << baud;
        EXPECT_EQ(d.main().Settings.Protocol, 1) << baud;
        EXPECT_EQ(d.main().CheckListBox1->count(), binrRows) << baud;
        EXPECT_TRUE(d.main().CheckListBox2->isVisibleTo(&d.main())) << baud;
        EXPECT_EQ(d.main().StringGridMainF->Cell(0, 3), "BINR") << baud;
        // The first row still opens the receiver test, not the NMEA port dialog.
        d.main().CheckListBox1->SetChecked(0, true);
        d.main().CheckListBox1ClickCheck();
        EXPECT_TRUE(d.forms->FindForm("Packet11_43Form")->isVisible()) << baud;
        EXPECT_FALSE(d.forms->FindForm("Packet0b_50Form")->isVisible()) << baud;
    }
}

// The port as the settings file names it survives showing the dialog and OK, whether the system
// lists it by another name, lists it as it stands, or does not list it at all.
TEST(SettingsDialog, OkKeepsThePortInTheFormTheFileNamesIt) {
    // The slave side of a pseudo-terminal gives a device path that exists but is absent from the
    // list below. The assertion comes before the list is replaced, so an early return leaves no
    // replacement behind.
    std::optional<zc::PtyPair> pty = zc::OpenPtyPair();
    ASSERT_TRUE(pty);
    const QStringList listed = {"/dev/ttyS0", "/dev/ttyS3", "/dev/ttyUSB0"};
    // Handed over by pointer and shared by the apps made in the loop; listed stays alive until the
    // nullptr call after the loop withdraws it.
    zc::SetPortListForTests(&listed);
    for (const QString& port : {QString("COM1"), QString("ttyUSB0"), QString("/dev/ttyS3"),
                                QString("COM9"), pty->slavePath}) {
        AppFixture app(96.0, {},
                       "[Settings]\nPort=" + port.toUtf8() + "\nBaud=4800\nProtocol=1\nLang=1\n");
        app.main().show();
        zc::SettingsForm& s = *app.main().SettingsDialog();
        s.ShowForm();
        EXPECT_EQ(s.ComboBoxCOM->currentText(), port);
        s.ComboBoxCOMDropDown();  // the list is read again when it drops down
        EXPECT_EQ(s.ComboBoxCOM->currentText(), port);
        // findText returns the first match, so an earlier entry with the same text would make the
        // two indexes differ.
        EXPECT_EQ(s.ComboBoxCOM->findText(port), s.ComboBoxCOM->currentIndex());
        s.ButtonApplyClick();
        EXPECT_EQ(app.main().Settings.PortName, port);
        EXPECT_EQ(app.main().StringGridMainF->Cell(0, 1), port);
        // The other ports are still offered, once each.
        int others = 0;
        // Compares resolved paths and not texts, so that ttyUSB0 and /dev/ttyUSB0 count as the
        // same port. A chosen port that is among the three listed leaves two others; one that
        // isn't leaves all three.
        for (int i = 0; i < s.ComboBoxCOM->count(); ++i)
            if (zc::ResolvePortPath(s.ComboBoxCOM->itemText(i)) != zc::ResolvePortPath(port))
                ++others;
        EXPECT_EQ(others, listed.contains(zc::ResolvePortPath(port)) ? 2 : 3) << port.toStdString();
    }
    zc::SetPortListForTests(nullptr);
    zc::ClosePtyPair(*pty);
}

// The limit is 4096 characters: that length is kept whole, and 4097 already reads as an empty name
// instead of being cut. The last case, 16 << 20, is 16777216 characters.
TEST(SettingsFile, PortLongerThanAPathCountsAsMissing) {
    struct Case {
        int length;
        bool taken;
    } cases[] = {{4096, true}, {4097, false}, {5000, false}, {16 << 20, false}};
    for (const Case& c : cases) {
        const QByteArray name(c.length, 'p');
        AppFixture app(96.0, {}, "[Settings]\nPort=" + name + "\nBaud=4800\nProtocol=1\n");
        EXPECT_EQ(app.main().Settings.PortName.size(), c.taken ? c.length : 0) << c.length;
        // COM1 appears for the accepted long name as well, since the cell falls back to it for a
        // port it doesn't know.
        EXPECT_EQ(app.main().StringGridMainF->Cell(0, 1), "COM1") << c.length;
        if (c.taken) continue;
        app.main().show();
        app.main().Button_OpenClick();
        // With the name dropped, nothing follows the dash in the title after the attempt to open.
        EXPECT_EQ(app.main().ApplicationTitle(), "Zorvik_Ctrl  - ") << c.length;
    }
}

TEST(SettingsFile, ProtocolAndBaudAppliedAreWrittenOnClose) {
    AppFixture app(96.0, {}, "[Settings]\nPort=/dev/null\nBaud=4800\nProtocol=1\nLang=1\n");
    app.main().show();
    zc::SettingsForm& s = *app.main().SettingsDialog();
    s.ShowForm();
    s.ComboBoxProtocol->setCurrentIndex(0);
    s.ComboBoxProtocolChange(0);
    s.ComboBoxBaud->setEditText("9600");
    s.ButtonApplyClick();
    // The file is read only after close(), and here in place, because the fixture is still alive.
    app.main().close();
    zc::IniFile ini;
    ASSERT_TRUE(ini.Load(app.iniPath));
    EXPECT_EQ(ini.ReadInt("Settings", "Protocol"), 0);
    EXPECT_EQ(ini.ReadInt("Settings", "Baud"), 9600);
    EXPECT_EQ(ini.ReadInt("Settings", "Parity"), 0);
}
