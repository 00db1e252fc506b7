// Builds the whole program (every form) on a fake port, virtual time and a settings file of the
// test's own, with recorded message boxes.
#pragma once

#include <QTemporaryDir>

#include <memory>

#include "app/FormRegistry.h"
#include "platform/FakeSerialPort.h"
#include "platform/Messages.h"
#include "platform/Scheduler.h"

namespace zc::test {

struct AppFixture {
    explicit AppFixture(std::optional<double> ppi = 96.0, const QString& arguments = {},
                        const QByteArray& ini = {},
                        FormRegistry::Dialogs dialogs = FormRegistry::Dialogs::Now) {
        auto rec = std::make_unique<RecordingMessages>();
        // The pointer is taken before ownership moves on, so tests can read the recorded messages
        // later.
        messages = rec.get();
        SetMessages(std::move(rec));
        iniPath = dir.filePath("zorvik-control.ini");
        // A null array leaves the settings file absent, while an empty one that is not null
        // creates it empty. The end of the block closes the file before the forms are built.
        if (!ini.isNull()) {
            QFile f(iniPath);
            f.open(QIODevice::WriteOnly);
            f.write(ini);
        }
        MainWindowOptions o;
        o.pixelsPerInch = ppi;
        o.iniPath = iniPath;
        o.arguments = arguments;
        o.scheduler = &clock;
        o.makePort = [this] {
            auto p = std::make_unique<FakeSerialPort>();
            // The program owns the port; this pointer follows the latest one made.
            port = p.get();
            return p;
        };
        forms = std::make_unique<FormRegistry>(o, dialogs);
    }
    ComPortModuleForm& main() { return forms->Main(); }

    QTemporaryDir dir;
    QString iniPath;
    VirtualScheduler clock;
    RecordingMessages* messages = nullptr;
    FakeSerialPort* port = nullptr;
    // Declared last, so it is destroyed first, while the clock and the folder given to the forms
    // still exist.
    std::unique_ptr<FormRegistry> forms;
};

}  // namespace zc::test
