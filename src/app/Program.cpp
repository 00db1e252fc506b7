#include "app/Program.h"

#include <QApplication>

#include <clocale>

#include "app/FormRegistry.h"
#include "platform/Messages.h"

namespace zc {

StartupArgs ParseStartupArgs(const QStringList& args) {
    StartupArgs out;
    QStringList rest;
    for (const QString& a : args) {
        if (a.startsWith("--ini="))
            out.iniPath = a.mid(6);
        else
            rest << a;
    }
    out.arguments = rest.join(' ');
    return out;
}

int RunProgram(int argc, char** argv) {
    // On X11 the window's pictures reach the server through shared memory by default, and every
    // paint then first waits for the server to finish with the previous one: a round trip per
    // paint, for paints of a few cells or a lamp, many times a second while data stream in. The
    // plain transfer needs no wait. Whoever sets the variable decides otherwise.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Zorvik Control");
    QApplication::setQuitOnLastWindowClosed(false);
    SetMessages(MakeQtMessages());

    const StartupArgs start = ParseStartupArgs(app.arguments().mid(1));
    MainWindowOptions options;
    options.iniPath = start.iniPath;
    options.arguments = start.arguments;

    int rc = 0;
    {
        FormRegistry forms(options, FormRegistry::Dialogs::AfterFirstPaint);
        forms.Main().SetApplicationTitle("Zorvik Control");
        forms.Main().show();
        rc = app.exec();
    }
    return rc;
}

}  // namespace zc
