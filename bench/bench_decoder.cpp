// Decoding and display of the periodic answers, offscreen with every form built: frames per
// second of the state vector 0x88 and the DOPs answer 0x60 (decoder alone, decoder with a repaint
// after every frame, framer and decoder over a received stream), and the GUI thread's share of
// one core while the simulator streams its periodic answers at the full 921600 baud for one
// minute (ZC_STREAM_SECONDS changes the minute).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "LineRateStream.h"
#include "app/FormRegistry.h"
#include "core/BinrFrame.h"
#include "core/Settings.h"
#include "platform/FakeSerialPort.h"
#include "platform/Messages.h"
#include "platform/Scheduler.h"
#include "sim/Answers.h"
#include "sim/Simulator.h"
#include "sim/Wire.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The one application object of the benchmarks, created on first use and kept to the end.
void EnsureApp() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zc_bench";
        static char* argv[] = {name, nullptr};
        auto* a = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        zc::SetMessages(std::make_unique<zc::RecordingMessages>());
        return a;
    }();
    (void)app;
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QByteArray Ini(const std::string& port, int baud) {
    return "[Settings]\nPort=" + QByteArray::fromStdString(port) +
           "\nBaud=" + QByteArray::number(baud) + "\nProtocol=1\nParity=0\nCRC=0\nLang=1\n";
}

// The whole program on a fake port and virtual time, its main window shown.
struct OnFakePort {
    OnFakePort() {
        EnsureApp();
        const QString ini = dir.filePath("bench.ini");
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(Ini("/dev/null", 921600));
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
        main().show();
        QCoreApplication::processEvents();
    }
    zc::ComPortModuleForm& main() { return forms->Main(); }

    QTemporaryDir dir;
    zc::VirtualScheduler clock;
    zc::FakeSerialPort* port = nullptr;
    std::unique_ptr<zc::FormRegistry> forms;
};

// Answer data that differ from one frame to the next, as a moving receiver's do.
std::vector<Bytes> AnswerData(uint8_t id, size_t count) {
    std::vector<Bytes> out;
    zc::sim::Solution s;
    zc::sim::Dops d;
    for (size_t i = 0; i < count; ++i) {
        if (id == zc::sim::ids::kStateVector) {
            out.push_back(zc::sim::stateVectorData(s));
            zc::sim::advanceOneSecond(s, zc::sim::kDefaultTurnRate);
        } else {
            d.gpsUsed = uint8_t(4 + i % 9);
            d.hdop = 0.8f + float(i % 7) * 0.1f;
            out.push_back(zc::sim::dopsData(d));
        }
    }
    return out;
}

// Frames as the framer stores them.
std::vector<Bytes> StoredFrames(uint8_t id, size_t count) {
    std::vector<Bytes> frames;
    for (const Bytes& data : AnswerData(id, count)) {
        Bytes f = {0x10, id};
        f.insert(f.end(), data.begin(), data.end());
        f.insert(f.end(), {0x10, 0x03});
        frames.push_back(std::move(f));
    }
    return frames;
}

// Arguments: the answer id, and 1 for a repaint of the shown main window after every frame.
void BM_DecodeAnswer(benchmark::State& state) {
    const auto id = uint8_t(state.range(0));
    const bool paint = state.range(1) != 0;
    OnFakePort p;
    const std::vector<Bytes> frames = StoredFrames(id, 64);
    auto& rx = p.main().Rx;
    size_t i = 0;
    // The virtual clock follows the real one, so that gathered repaints fall due as they would.
    QElapsedTimer wall;
    wall.start();
    const int64_t start = p.clock.nowMs();
    for (auto _ : state) {
        const Bytes& f = frames[i++ % frames.size()];
        std::memcpy(rx.PacketBuffer.data(), f.data(), f.size());
        rx.PacketLength = int32_t(f.size());
        p.main().DecodeBinrResponse();
        if (paint) {
            p.clock.advance(start + wall.elapsed() - p.clock.nowMs());
            QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["errors"] = double(p.main().ReceptionErrors());
}
BENCHMARK(BM_DecodeAnswer)
    ->ArgNames({"id", "paint"})
    ->Args({0x88, 0})
    ->Args({0x60, 0})
    ->Args({0x88, 1})
    ->Args({0x60, 1});

// Received bytes of alternating 0x88 and 0x60 answers through the framer and the decoder, in
// chunks of 1 KiB as a serial port delivers them at speed.
void BM_ReceivedStream(benchmark::State& state) {
    OnFakePort p;
    p.main().SettingsDialog()->cbCheckConnect->setChecked(false);
    p.main().Button_OpenClick();
    p.port->chunkSize = 1024;
    Bytes stream, wire;
    const auto vectors = AnswerData(zc::sim::ids::kStateVector, 100);
    const auto dops = AnswerData(zc::sim::ids::kDops, 100);
    size_t frames = 0;
    for (size_t i = 0; i < vectors.size(); ++i) {
        for (const auto& [id, data] : {std::pair{zc::sim::ids::kStateVector, vectors[i]},
                                       std::pair{zc::sim::ids::kDops, dops[i]}}) {
            wire = zc::sim::encodeFrame(id, data);
            stream.insert(stream.end(), wire.begin(), wire.end());
            ++frames;
        }
    }
    for (auto _ : state)
        p.port->feed(stream);
    state.SetBytesProcessed(int64_t(state.iterations() * stream.size()));
    state.SetItemsProcessed(int64_t(state.iterations() * frames));
    state.counters["errors"] = double(p.main().ReceptionErrors());
}
BENCHMARK(BM_ReceivedStream);

// The real program on the real port and scheduler against the simulator, which streams its
// periodic answers (state vector and DOPs, alternately, with moving values) at 92160 bytes per
// second, the full rate of 921600 baud with 8 data bits and one stop bit. Reports the GUI
// thread's CPU time as a share of one core.
void BM_GuiThreadAtFullRate(benchmark::State& state) {
    EnsureApp();
    int seconds = 60;
    if (const char* s = std::getenv("ZC_STREAM_SECONDS"))
        seconds = std::max(1, std::atoi(s));
    constexpr double kBytesPerSecond = zc::bench::kFullLineBytesPerSecond;

    for (auto _ : state) {
        zc::sim::Options so;
        so.tick = std::chrono::milliseconds(1000);
        zc::sim::Simulator receiver(so);
        if (!receiver.start()) {
            state.SkipWithError(receiver.error().c_str());
            return;
        }
        QTemporaryDir dir;
        const QString ini = dir.filePath("bench.ini");
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(Ini(receiver.portPath(), 921600));
        f.close();
        zc::MainWindowOptions o;
        o.iniPath = ini;
        o.pixelsPerInch = 96.0;
        zc::FormRegistry forms(o);
        forms.Main().show();
        forms.Main().Button_OpenClick();
        RunEventLoop(500); // the start, its first answers and the probe

        zc::bench::LineRateStream stream(receiver);
        stream.Start(kBytesPerSecond);

        const uint64_t sentBefore = receiver.bytesSent();
        const size_t vectorsBefore = receiver.framesSent(zc::sim::ids::kStateVector);
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = ThreadCpuSeconds();
        RunEventLoop(seconds * 1000);
        const double cpu = ThreadCpuSeconds() - cpu0;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        stream.Stop();

        state.SetIterationTime(wall);
        state.counters["gui_cpu_percent"] = 100.0 * cpu / wall;
        state.counters["stream_bytes_per_s"] = double(receiver.bytesSent() - sentBefore) / wall;
        state.counters["state_vectors_per_s"] =
            double(receiver.framesSent(zc::sim::ids::kStateVector) - vectorsBefore) / wall;
        state.counters["reception_errors"] = double(forms.Main().ReceptionErrors());
        state.counters["link_kept"] = forms.Main().LinkRunning() ? 1 : 0;
        forms.Main().StopLink();
    }
}
BENCHMARK(BM_GuiThreadAtFullRate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
