// Throughput of the NMEA receive path on a realistic stream: the assembler with its checksum
// test alone, with the decoder's parsing of every sentence, and with the main window's summary
// written as well.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "core/CPModuleMainForm.h"
#include "nmea/NmeaAssembler.h"
#include "nmea/NmeaDecoder.h"
#include "platform/FakeSerialPort.h"
#include "platform/Scheduler.h"
#include "sim/Nmea.h"

namespace {

// The count covers whole sentences only; the lines cut short are in bytes but not in sentences.
struct Stream {
    std::string bytes;
    long sentences = 0;
};

// What a receiver says in 2000 seconds: per second GGA, RMC, the proprietary RMS and id
// sentences, three GSV and a GSA (no branch of the decoder; listed and dropped), and now and
// then a line cut short.
const Stream& RealisticStream() {
    // Built once, on the first call, and shared by the benchmarks: 2000 seconds of 8 sentences
    // make 16000.
    static const Stream stream = [] {
        Stream s;
        zc::sim::Solution sol;
        const zc::sim::Dops dops;
        const zc::sim::Identity id;
        for (int second = 0; second < 2000; ++second) {
            for (const std::string& sentence :
                 {zc::sim::ggaSentence(sol, dops), zc::sim::rmcSentence(sol),
                  zc::sim::rzdSentence(sol), zc::sim::rzeSentence(id),
                  zc::sim::nmeaSentence("GPGSV,3,1,12,01,40,083,46,02,17,308,41,12,07,344,39,14,"
                                        "22,228,45"),
                  zc::sim::nmeaSentence("GPGSV,3,2,12,15,51,110,44,17,08,040,37,22,63,272,48,"
                                        "24,19,058,40"),
                  zc::sim::nmeaSentence("GLGSV,3,3,12,65,33,152,43,71,12,205,35,72,56,268,47,"
                                        "88,25,016,39"),
                  zc::sim::nmeaSentence("GNGSA,A,3,01,02,12,14,15,17,22,24,65,71,72,88,1.6,0.9,"
                                        "1.4")}) {
                s.bytes += sentence;
                ++s.sentences;
            }
            // Seconds 50, 150 and so on to 1950 add 20 fragments of at most 40 characters. The
            // next second's GGA follows directly, so the assembler has to drop the fragment and
            // still take that sentence, or the count in Run fails.
            if (second % 100 == 50)
                s.bytes += zc::sim::ggaSentence(sol, dops).substr(0, 40);
            // The solution moves on after each second, so the sentences built from it do not
            // repeat the same values.
            zc::sim::advanceOneSecond(sol, zc::sim::kDefaultTurnRate);
        }
        return s;
    }();
    return stream;
}

// Does the least a sink can do, so that the time measured is the assembler's. It reads the line
// length from the receive state during the callback, so it must be given the same state that Run
// fills.
class CountingSink : public zc::NmeaSentenceSink {
public:
    explicit CountingSink(const zc::ReceiveState& rx) : rx_(rx) {}
    void DecodeNmeaSentence() override {
        ++sentences;
        bytes += rx_.NmeaLineLength;
    }
    long sentences = 0;
    long bytes = 0;

private:
    const zc::ReceiveState& rx_;
};

// The decoder's work on a sentence without its windows: the type and the fields it writes.
class ParsingSink : public zc::NmeaSentenceSink {
public:
    explicit ParsingSink(const zc::ReceiveState& rx) : rx_(rx) {}
    void DecodeNmeaSentence() override {
        ++sentences;
        const char* l = rx_.NmeaLine.data();
        const int n = rx_.NmeaLineLength;
        // Each branch adds 1 if one chosen field of the sentence was parsed and 0 if not. The sum
        // keeps the parsing from being optimized away and lets the benchmark check it; GSV and GSA
        // add nothing.
        switch (zc::NmeaSentenceType(l, n)) {
        case zc::NmeaType::GGA:
            written += zc::ParseGga(l, n).altitude.has_value();
            break;
        case zc::NmeaType::RMC:
            written += zc::ParseRmc(l, n).date.has_value();
            break;
        case zc::NmeaType::RZD:
            written += zc::ParseRzd(l, n).rms.has_value();
            break;
        case zc::NmeaType::RZE:
            written += zc::ParseRze(l, n).equipmentId.has_value();
            break;
        default:
            break;
        }
    }
    long sentences = 0;
    long written = 0;

private:
    const zc::ReceiveState& rx_;
};

// Feeds the stream to the assembler in chunks of the size given as the benchmark's argument. The
// sink must be new and have a sentences count, because its total is compared with that of all
// iterations.
template <class Sink> void Run(benchmark::State& state, zc::ReceiveState& rx, Sink& sink) {
    // Fetched before the timed loop, so that building the stream on first use is not measured.
    const Stream& stream = RealisticStream();
    const size_t chunk = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        // Chunks end anywhere in a sentence; rx carries the unfinished line over to the next call.
        // The last chunk is shorter when the size does not divide the stream.
        for (size_t at = 0; at < stream.bytes.size(); at += chunk) {
            const size_t n = std::min(chunk, stream.bytes.size() - at);
            std::memcpy(rx.ReceiveChunk.data(), stream.bytes.data() + at, n);
            zc::AssembleNmeaSentence(rx, sink, static_cast<int>(n));
        }
    }
    // Too many sentences fail as well as too few, so a fragment taken for a sentence would show
    // here.
    if (sink.sentences != stream.sentences * static_cast<long>(state.iterations()))
        state.SkipWithError("sentences lost");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(stream.bytes.size()));
    state.counters["sentences/s"] =
        benchmark::Counter(static_cast<double>(sink.sentences), benchmark::Counter::kIsRate);
}

void BM_NmeaAssembler(benchmark::State& state) {
    auto rx = std::make_unique<zc::ReceiveState>();
    CountingSink sink(*rx);
    Run(state, *rx, sink);
}
BENCHMARK(BM_NmeaAssembler)->Arg(64)->Arg(1024)->Arg(zc::kReceiveChunkSize);

void BM_NmeaAssembleAndParse(benchmark::State& state) {
    auto rx = std::make_unique<zc::ReceiveState>();
    ParsingSink sink(*rx);
    Run(state, *rx, sink);
    // Four of the eight sentences per second have a parsed type: 4 * 16000 / 8 gives 8000 fields
    // per iteration. Changing the mix of sentences in the stream means changing this ratio.
    if (sink.written != 4 * RealisticStream().sentences / 8 * static_cast<long>(state.iterations()))
        state.SkipWithError("fields lost");
}
BENCHMARK(BM_NmeaAssembleAndParse)->Arg(1024)->Arg(zc::kReceiveChunkSize);

// The whole decoder into the main window's summary grid (offscreen).
void BM_NmeaDecodeIntoMainWindow(benchmark::State& state) {
    // Another benchmark of the same program may have made the application already, and Qt allows
    // only one. It is never deleted, as it has to last to the end of the process.
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zc_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    // Nothing here advances this clock, so work scheduled on it for later stays out of the
    // measurement. It is declared before the window, which holds its address, and so outlives it.
    zc::VirtualScheduler clock;
    zc::MainWindowOptions o;
    o.pixelsPerInch = 96.0;
    o.iniPath = "/nonexistent/zc_bench.ini";
    o.scheduler = &clock;
    o.makePort = [] { return std::make_unique<zc::FakeSerialPort>(); };
    zc::ComPortModuleForm main(o);
    // Wraps the real decoder to add the count that Run checks, then passes each sentence on.
    struct Sink : zc::NmeaSentenceSink {
        explicit Sink(zc::ComPortModuleForm& m) : decoder(m, {}), rx(m.Rx) {}
        void DecodeNmeaSentence() override {
            ++sentences;
            decoder.DecodeNmeaSentence();
        }
        zc::NmeaDecoder decoder;
        const zc::ReceiveState& rx;
        long sentences = 0;
    } sink(main);
    // The window's own receive state is filled, past the fake port, because the decoder was built
    // on this window.
    Run(state, main.Rx, sink);
    // The count in Run proves only that the sentences arrived; a filled cell shows that the
    // decoder also wrote to the grid.
    if (main.StringGridMain->Cell(7, 0).isEmpty())
        state.SkipWithError("nothing shown");
}
BENCHMARK(BM_NmeaDecodeIntoMainWindow)->Arg(zc::kReceiveChunkSize);

} // namespace
