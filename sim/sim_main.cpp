// zorvik-sim: a simulated receiver on a pseudo-terminal.
//
//   zorvik-sim [--link PATH] [--crc] [--silent] [--nmea] [--strict-rate] [--rectangular]
//
// --nmea starts it speaking NMEA instead of BINR. --strict-rate makes the line behave like a
// real one: nothing passes while the program's port runs at another rate than the receiver's
// (115200 at the start, then as its port settings say). --rectangular gives the positions as X, Y,
// Z in metres instead of latitude, longitude and height. Prints the path of the port to open (the
// slave end, or with --link the link made at PATH and the slave end it points to) and runs until
// SIGINT or SIGTERM; then removes the link.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>

#include "sim/Simulator.h"

namespace {

int usage(const char* prog) {
    std::fprintf(stderr,
                 "usage: %s [--link PATH] [--crc] [--silent] [--nmea] [--strict-rate] "
                 "[--rectangular]\n",
                 prog);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    zc::sim::Options options;
    bool rectangular = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--link" && i + 1 < argc) {
            options.linkPath = argv[++i];
        } else if (arg.rfind("--link=", 0) == 0 && arg.size() > 7) {
            options.linkPath = arg.substr(7);
        } else if (arg == "--crc") {
            options.crc = true;
        } else if (arg == "--silent") {
            options.silent = true;
        } else if (arg == "--nmea") {
            options.protocol = zc::sim::Protocol::Nmea;
        } else if (arg == "--strict-rate") {
            options.strictRate = true;
        } else if (arg == "--rectangular") {
            rectangular = true;
        } else if (arg == "--help" || arg == "-h") {
            usage(argv[0]);
            return 0;
        } else {
            return usage(argv[0]);
        }
    }

    // The signals are taken by sigwait below; every thread started from here inherits the mask.
    // A shell starts background jobs with SIGINT ignored, and an ignored signal never reaches
    // sigwait, so the dispositions are reset first.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    zc::sim::Simulator sim(options);
    sim.setRectangular(rectangular);
    if (!sim.start()) {
        std::fprintf(stderr, "zorvik-sim: %s\n", sim.error().c_str());
        return 1;
    }
    if (options.linkPath.empty())
        std::printf("%s\n", sim.slavePath().c_str());
    else
        std::printf("%s -> %s\n", sim.portPath().c_str(), sim.slavePath().c_str());
    std::fflush(stdout);

    int sig = 0;
    sigwait(&signals, &sig);
    sim.stop();
    return 0;
}
