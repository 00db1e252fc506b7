// Arbitrary bytes through the BINR framer into the response decoder of the whole program: every
// form built (offscreen), a fake port, virtual time and recorded message boxes. Nothing received
// may crash the program, read outside its frame or count errors backwards.
//
// Input: byte 0 = flags: bit 0 the link's CRC mode, bit 1 the start-up queries done, bit 2 the
// port dialog sent a change, bit 3 the port dialog addresses port 1 instead of our own, bit 4
// the user-packet dialog shown, bit 5 English, bit 6 let 2.5 s of virtual time pass afterwards
// (the workers of a port change run), bit 7 the rest is one frame as the framer stores it (from
// its id) rather than received bytes. Received bytes come in runs of [cut][bytes]: a chunk of
// 1 + (cut & 0x7F) bytes, or the whole rest when cut & 0x80.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/FormRegistry.h"
#include "core/Settings.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/Packet0b_50.h"
#include "platform/FakeSerialPort.h"
#include "platform/Messages.h"
#include "platform/Scheduler.h"
#include "transfer/UserPacket.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

struct Program {
    Program() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_decoder";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        auto rec = std::make_unique<zc::RecordingMessages>();
        messages = rec.get();
        zc::SetMessages(std::move(rec));
        const QString ini = dir.filePath("fuzz.ini");
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write("[Settings]\nPort=/dev/null\nBaud=115200\nProtocol=1\nParity=1\nLang=1\n");
        f.close();
        zc::MainWindowOptions o;
        o.iniPath = ini;
        o.pixelsPerInch = 96.0;
        o.scheduler = &clock;
        o.makePort = [this] {
            auto p = std::make_unique<zc::FakeSerialPort>();
            port = p.get();
            return p;
        };
        forms = std::make_unique<zc::FormRegistry>(o);
        forms->Main().show();
    }

    zc::ComPortModuleForm& main() { return forms->Main(); }

    void EnsureLink() {
        if (main().LinkRunning() && port && port->isOpen())
            return;
        main().CancelAutoBaud();
        if (main().LinkRunning())
            main().StopLink();
        main().ButtonOpenTag = 0;
        zc::SettingsForm::ProtocolIsNmea = 0;
        main().Settings.Protocol = 1;
        main().Settings.BaudRate = 115200;
        main().Button_OpenClick();
    }

    std::unique_ptr<QApplication> app;
    QTemporaryDir dir;
    zc::VirtualScheduler clock;
    zc::RecordingMessages* messages = nullptr;
    zc::FakeSerialPort* port = nullptr;
    std::unique_ptr<zc::FormRegistry> forms;
};

Program& TheProgram() {
    static Program* p = new Program; // kept to the end: no teardown order to get wrong
    return *p;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    Program& p = TheProgram();
    p.EnsureLink();
    if (!p.port || !p.port->isOpen())
        return 0;
    zc::ComPortModuleForm& m = p.main();
    const uint8_t flags = data[0];
    m.Rx.CrcMode = flags & 1;
    m.Conn.StartupQueriesDone = (flags >> 1) & 1;
    p.forms->Packet0b_50->ChangeSent = (flags >> 2) & 1;
    p.forms->Packet0b_50->ComboBoxPort->setCurrentIndex((flags >> 3) & 1);
    p.forms->UserPacket->setVisible((flags >> 4) & 1);
    m.Mode.LanguageEnglish = (flags >> 5) & 1;
    const uint32_t errorsBefore = m.ReceptionErrors();

    if (flags & 0x80) {
        // One stored frame: 0x10, then the input's bytes from the id on.
        const size_t n = std::min(size - 1, size_t(zc::kPacketBufferSize - 1));
        m.Rx.PacketBuffer[0] = 0x10;
        std::memcpy(m.Rx.PacketBuffer.data() + 1, data + 1, n);
        m.Rx.PacketLength = int32_t(n + 1);
        // Whatever the rule accepts lies inside the frame.
        const zc::ReceivedFrame f = zc::ReceivedFrame::Of(m.Rx);
        const zc::LengthVerdict v = zc::BinrDecoder::CheckLength(f);
        Check(v.kind != zc::LengthVerdict::Kind::Accept || v.dataSize <= f.Body());
        m.DecodeBinrResponse();
    } else {
        size_t i = 1;
        while (i < size && p.port->isOpen()) {
            const uint8_t cut = data[i++];
            size_t len = (cut & 0x80) ? size - i : 1 + size_t(cut & 0x7F);
            len = std::min(len, size - i);
            p.port->feed(data + i, len);
            i += len;
        }
    }
    Check(m.ReceptionErrors() >= errorsBefore);
    if (flags & 0x40)
        p.clock.advance(2500);
    p.messages->shown.clear();
    p.port->clearWritten();
    QCoreApplication::processEvents(); // as the event loop does between received chunks
    return 0;
}
