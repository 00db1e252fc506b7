// The whole program on a real serial port (a pseudo-terminal) and the real scheduler, with its
// message boxes recorded, for the tests that drive it against the receiver simulator.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "app/FormRegistry.h"
#include "core/CPModuleMainForm.h"
#include "platform/Messages.h"

namespace zc::test {

struct ProgramOnPty {
    // lang 1 English, 0 Russian; protocol 1 BINR, 0 NMEA; arguments the command line's.
    explicit ProgramOnPty(const std::string& port, int lang = 1, int protocol = 1,
                          const QString& arguments = {}) {
        auto rec = std::make_unique<RecordingMessages>();
        messages = rec.get();
        SetMessages(std::move(rec));
        const QString ini = dir.filePath("zorvik-control.ini");
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write("[Settings]\nPort=" + QByteArray::fromStdString(port) +
                "\nBaud=115200\nProtocol=" + QByteArray::number(protocol) +
                "\nParity=0\nCRC=0\nLang=" + QByteArray::number(lang) + "\n");
        f.close();
        MainWindowOptions o; // the real port and the real scheduler
        o.iniPath = ini;
        o.arguments = arguments;
        o.pixelsPerInch = 96.0;
        forms = std::make_unique<FormRegistry>(o);
        main().show();
    }
    ~ProgramOnPty() {
        if (main().LinkRunning())
            main().StopLink();
    }
    ComPortModuleForm& main() { return forms->Main(); }
    QString cell(int c, int r) { return main().StringGridMain->Cell(c, r); }
    // The texts of the message boxes shown so far.
    QStringList shownTexts() const {
        QStringList l;
        for (const auto& m : messages->shown)
            l << m.text;
        return l;
    }

    QTemporaryDir dir;
    RecordingMessages* messages = nullptr;
    std::unique_ptr<FormRegistry> forms;
};

} // namespace zc::test
