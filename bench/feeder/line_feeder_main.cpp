// zc-line-feeder: a simulated receiver on a pseudo-terminal that, on SIGUSR1, streams its
// periodic answers (0x88 and 0x60) at the full rate of 921600 baud 8N1, for the program
// benchmark.
//
//   zc-line-feeder --link PATH [--rate BYTES_PER_SECOND] [--crc]
//
// Answers the program's requests as the simulator does. SIGUSR1 starts the stream, SIGUSR2 ends
// it and prints "streamed BYTES SECONDS" on stdout; SIGINT or SIGTERM end the feeder.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>

#include "LineRateStream.h"
#include "sim/Simulator.h"

int main(int argc, char** argv) {
    zc::sim::Options options;
    double rate = zc::bench::kFullLineBytesPerSecond;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--link" && i + 1 < argc) {
            options.linkPath = argv[++i];
        } else if (arg == "--rate" && i + 1 < argc) {
            rate = std::atof(argv[++i]);
        } else if (arg == "--crc") {
            options.crc = true;
        } else {
            std::fprintf(stderr, "usage: %s --link PATH [--rate BYTES_PER_SECOND] [--crc]\n",
                         argv[0]);
            return 2;
        }
    }
    if (options.linkPath.empty() || rate <= 0) {
        std::fprintf(stderr, "zc-line-feeder: a link path and a positive rate are needed\n");
        return 2;
    }

    // As in the simulator's own program: the signals go to sigwait, in every thread.
    for (int sig : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2})
        std::signal(sig, SIG_DFL);
    sigset_t signals;
    sigemptyset(&signals);
    for (int sig : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2})
        sigaddset(&signals, sig);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    zc::sim::Simulator receiver(options);
    if (!receiver.start()) {
        std::fprintf(stderr, "zc-line-feeder: %s\n", receiver.error().c_str());
        return 1;
    }
    zc::bench::LineRateStream stream(receiver);
    std::printf("%s -> %s\n", receiver.portPath().c_str(), receiver.slavePath().c_str());
    std::fflush(stdout);

    for (;;) {
        int sig = 0;
        sigwait(&signals, &sig);
        if (sig == SIGUSR1) {
            stream.Start(rate);
        } else if (sig == SIGUSR2) {
            stream.Stop();
            std::printf("streamed %llu %.3f\n", static_cast<unsigned long long>(stream.Bytes()),
                        stream.Seconds());
            std::fflush(stdout);
        } else {
            break;
        }
    }
    stream.Stop();
    receiver.stop();
    return 0;
}
