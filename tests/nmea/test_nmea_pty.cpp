// The program against the simulator in NMEA mode over a real pseudo-terminal: Start, the main
// window fills from the sentences, the LOG window lists them, broken output is dropped, and a
// confirmed port change moves both ends to BINR.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "app/FormRegistry.h"
#include "core/LOG_WND.h"
#include "core/Settings.h"
#include "dialogs/Packet0b_50.h"
#include "nmea/NmeaAssembler.h"
#include "platform/Messages.h"
#include "sim/Simulator.h"

#include "common/WaitUntil.h"

namespace {

// The field n (from 1) of a sentence.
std::string Field(const std::string& sentence, size_t n) {
    // The address is not counted, so in an RMC field 3 is the latitude and field 5 the longitude.
    // The "$" and everything from "*" on are cut off first; at() throws if the sentence has fewer
    // than n fields.
    return zc::sim::nmeaFields(sentence.substr(1, sentence.rfind('*') - 1)).at(n - 1);
}

// The program under test with its own settings file. Members are destroyed in reverse order, so
// the forms go before the temporary directory that holds the file.
struct Program {
    explicit Program(const std::string& port) {
        auto rec = std::make_unique<zc::RecordingMessages>();
        // The plain pointer has to be taken before the move, since rec is empty afterwards.
        // SetMessages receives the ownership; this pointer just reads the record.
        messages = rec.get();
        zc::SetMessages(std::move(rec));
        ini = dir.filePath("z.ini");
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("[Settings]\nPort=") + port.c_str() +
                "\nBaud=115200\nProtocol=0\nParity=0\nLang=1\n");
        // Closing writes the buffered text to disk, which must happen before the registry is built
        // with this path.
        f.close();
        zc::MainWindowOptions options;
        options.iniPath = ini;
        options.pixelsPerInch = 96.0;
        forms = std::make_unique<zc::FormRegistry>(options);
        forms->Main().show();
    }
    zc::ComPortModuleForm& main() { return forms->Main(); }
    QString cell(int c, int r) { return main().StringGridMain->Cell(c, r); }

    QTemporaryDir dir;
    QString ini;
    zc::RecordingMessages* messages = nullptr;
    std::unique_ptr<zc::FormRegistry> forms;
};

} // namespace

TEST(NmeaPty, StartFillsTheMainWindowAndTheLogWindowListsTheSentences) {
    zc::sim::Options o;
    o.protocol = zc::sim::Protocol::Nmea;
    o.tick = std::chrono::milliseconds(50);
    // A receiver that stands still lets the values read from the simulator later match sentences
    // sent earlier.
    o.moving = false;
    zc::sim::Simulator sim(o);
    ASSERT_TRUE(sim.start()) << sim.error();
    Program p(sim.portPath());
    // The window lists sentences only while it is visible, so it has to be open before the link
    // starts.
    p.forms->LOG_Wnd->ShowForm();

    p.main().Button_OpenClick();
    ASSERT_EQ(p.main().ButtonOpenTag, 1);
    // The RMS and the receiver id come from two different sentences, PORZD and PORZE, so both
    // cells are awaited.
    ASSERT_TRUE(
        WaitUntil([&] { return !p.cell(1, 2).isEmpty() && !p.cell(7, 0).isEmpty(); }, 3000));
    ASSERT_TRUE(WaitUntil([&] { return p.main().Button_Open->isEnabled(); }, 3000));

    const zc::sim::Solution s = sim.solution();
    const std::string rmc = zc::sim::rmcSentence(s);
    const std::string gga = zc::sim::ggaSentence(s, sim.dops());
    const std::string lat = Field(rmc, 3); // "5545.09950"
    const std::string lon = Field(rmc, 5); // "03736.91513"
    // "5545.09950" becomes 55°45.09950N. The longitude drops its first digit, so "03736.91513"
    // becomes 37°36.91513E.
    EXPECT_EQ(p.cell(3, 0), QString::fromStdString(lat.substr(0, 2) + "°" + lat.substr(2) + "N"));
    EXPECT_EQ(p.cell(3, 1), QString::fromStdString(lon.substr(1, 2) + "°" + lon.substr(3) + "E"));
    EXPECT_EQ(p.cell(3, 2), "156.250");
    EXPECT_EQ(p.cell(1, 0), "24.08.22");
    EXPECT_EQ(p.cell(1, 1), "10:00:00");
    EXPECT_EQ(p.cell(1, 2), "2.50");
    // The velocity travels as a rounded speed in knots and a course, so the components come back
    // slightly off and are compared with a tolerance.
    EXPECT_NEAR(p.cell(5, 0).toDouble(), s.velocityNorth, 0.002);
    EXPECT_NEAR(p.cell(5, 1).toDouble(), s.velocityEast, 0.002);
    EXPECT_EQ(p.cell(7, 0), QString::fromStdString(sim.identity().receiverId));
    EXPECT_EQ(p.cell(7, 2), "14");
    EXPECT_EQ(p.main().StringGridMainF->Cell(0, 3), "NMEA");
    // The identification query of the connection start reached the receiver.
    ASSERT_TRUE(sim.waitForNmea(1, std::chrono::milliseconds(2000)));
    EXPECT_EQ(sim.nmeaReceived().at(0), "GPGPQ,PORZE");

    // Broken output is dropped without a trace; the next good sentences are decoded.
    sim.sendNmeaFault(zc::sim::NmeaFault::BadChecksum);
    sim.sendNmeaFault(zc::sim::NmeaFault::Noise);
    sim.sendNmeaFault(zc::sim::NmeaFault::CutLine);
    // The new height marks the sentences sent after the faults. Waiting for it proves that
    // decoding went on, since 156.250 could be an old value.
    zc::sim::Solution higher = s;
    higher.height = 2000.5;
    sim.setSolution(higher);
    ASSERT_TRUE(WaitUntil([&] { return p.cell(3, 2) == "2000.500"; }, 3000));

    const QStringList lines = p.forms->LOG_Wnd->Lines();
    ASSERT_GE(lines.size(), 8);
    int ggaLines = 0;
    for (const QString& l : lines) {
        // Log lines have lost their CR LF, and the checksum test expects a whole sentence, so the
        // ending is put back. A listed line that fails here would be broken output that got
        // through.
        const QByteArray b = zc::NmeaWireBytes(l) + "\r\n";
        EXPECT_TRUE(zc::NmeaChecksumAccepted(b.constData(), static_cast<int>(b.size())))
            << l.toStdString();
        ggaLines += l.startsWith("$GPGGA");
    }
    // This GGA was built from the solution before the height changed, so it must be among the
    // earlier lines.
    EXPECT_TRUE(lines.contains(QString::fromStdString(gga.substr(0, gga.size() - 2))));
    EXPECT_TRUE(
        lines.contains(QString::fromStdString(zc::sim::rzeSentence(sim.identity())).chopped(2)));
    EXPECT_GE(ggaLines, 2);
    EXPECT_TRUE(p.messages->shown.empty());

    p.main().StopLink();
    sim.stop();
}

// Unlike the decoder's test with the fake port, both the answer and the switch of protocol come
// from the simulator here, and the waiting is done in real time.
TEST(NmeaPty, AConfirmedChangeToBinrMovesBothEndsOfTheLink) {
    zc::sim::Options o;
    o.protocol = zc::sim::Protocol::Nmea;
    o.tick = std::chrono::milliseconds(100);
    zc::sim::Simulator sim(o);
    ASSERT_TRUE(sim.start()) << sim.error();
    Program p(sim.portPath());
    p.main().Button_OpenClick();
    ASSERT_TRUE(WaitUntil([&] { return p.main().Button_Open->isEnabled(); }, 4000));

    // The port dialog as the operator leaves it after applying "3 - BINR" at 115200 for the
    // port in use.
    zc::Packet0b_50Form& d = *p.forms->Packet0b_50;
    auto* protocol = d.findChild<QComboBox*>("ComboBoxProtocol");
    if (!protocol) {
        protocol = new QComboBox(&d);
        protocol->setObjectName("ComboBoxProtocol");
    }
    protocol->clear();
    protocol->addItems({"0 - current", "1 - NMEA", "2 - RTCM-104", "3 - BINR", "4 - BINR2"});
    protocol->setCurrentIndex(3);
    d.ComboBoxPort->setCurrentIndex(0);
    // The flag has to be set before the sentence goes out, because an answer that arrives without
    // it fills the dialog and leaves the link alone.
    d.ChangeSent = 1;
    zc::NmeaSentenceBuilder(p.main(), p.main().Templates.NmeaTemplatePORZA)
        .Field("0")
        .Field("115200")
        .Field("3")
        .Send();

    // The simulator switches on its side first; the message then shows that the program has read
    // the confirmation.
    ASSERT_TRUE(WaitUntil([&] { return sim.protocol() == zc::sim::Protocol::Binr; }, 2000));
    ASSERT_TRUE(WaitUntil([&] { return !p.messages->shown.empty(); }, 2000));
    QElapsedTimer sinceAnswer;
    // The clock starts when the message is noticed, a little after the answer itself, so the check
    // below asks for 1500 ms and not for the full 2000.
    sinceAnswer.start();
    EXPECT_EQ(p.messages->shown[0].text, QString::fromUtf8("Настройки порта COM0 изменены!"));
    EXPECT_EQ(sim.baud(), 115200);
    EXPECT_EQ(zc::SettingsForm::ProtocolIsNmea, 0);
    // The receiver, in BINR already, hears the cancel of the periodic outputs; about 2 s later
    // the program starts again in BINR, and the receiver answers in BINR.
    ASSERT_TRUE(WaitUntil([&] { return sim.requests().size() >= 5; }, 5000));
    EXPECT_GE(sinceAnswer.elapsed(), 1500);
    // The order matters: 0x0E is the cancel sent before the port closes, and 0x21 is the first
    // request after it has been opened again.
    EXPECT_EQ(sim.requests()[0].id, 0x0E);
    EXPECT_EQ(sim.requests()[1].id, 0x21);
    EXPECT_EQ(p.main().ButtonOpenTag, 1);
    EXPECT_EQ(p.main().Settings.BaudRate, 115200);
    EXPECT_EQ(p.main().StringGridMainF->Cell(0, 3), "BINR");
    // A version frame from the simulator shows that the link works in both directions after the
    // change, not just that requests arrive.
    ASSERT_TRUE(WaitUntil([&] { return sim.framesSent(zc::sim::ids::kVersion) >= 1; }, 3000));

    p.main().StopLink();
    sim.stop();
}
