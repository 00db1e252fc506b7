// The program's entry: options, the forms, the event loop.
#pragma once

#include <QString>
#include <QStringList>

namespace zc {

struct StartupArgs {
    QString iniPath;    // --ini=PATH: the settings file to use instead of the one beside the program
    QString arguments;  // the rest of the command line, as the service-mode switch reads it
};

// Splits the start-up options from the command line after the program's name.
StartupArgs ParseStartupArgs(const QStringList& args);

int RunProgram(int argc, char** argv);

}  // namespace zc
