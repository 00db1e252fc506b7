// The channel grids under their periodic answers: decoding one 0x48, 0x87 or 0xE4 answer of 255
// channels into its shown, laid-out dialog (offscreen), with and without the repaint that
// follows; and the GUI thread's share of one core, with the lateness of a scheduler timer, while
// the simulator floods all three answers for 255 channels back to back at the full 921600 baud
// with the three dialogs visible, for one minute (ZC_STREAM_SECONDS changes the minute).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "app/FormRegistry.h"
#include "core/Settings.h"
#include "decoder/RepaintCoalescer.h"
#include "dialogs/Packet18_4849.h"
#include "dialogs/Packet39_87.h"
#include "dialogs/PacketD4_E4.h"
#include "platform/FakeSerialPort.h"
#include "platform/Messages.h"
#include "platform/Scheduler.h"
#include "sim/Answers.h"
#include "sim/ChannelMeasurements.h"
#include "sim/Simulator.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the application on the first call; later calls find the static pointer set and do
// nothing. The platform variable has to be set before the QApplication constructor, which reads
// it.
void EnsureChannelApp() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and uses argv for its whole life, so these are
        // static and outlive the lambda.
        static int argc = 1;
        static char name[] = "zc_bench_channels";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process, so one that another benchmark has already
        // made is reused.
        QApplication* a = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (!a)
            a = new QApplication(argc, argv);
        // On Unix the QApplication constructor takes over the environment's locale, so the decimal
        // point is put back after it and not before.
        std::setlocale(LC_NUMERIC, "C");
        zc::SetMessages(std::make_unique<zc::RecordingMessages>());
        return a;
    }();
    (void)app;
}

// CPU time of the calling thread alone: the simulator's threads do not count, nor does time spent
// waiting in the event loop. Both readings of a difference must come from the GUI thread.
double GuiCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The file is closed when f goes out of scope, so the settings are complete on disk before the
// caller builds the forms that are given this path.
void WriteIni(const QString& path, const std::string& port) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("[Settings]\nPort=" + QByteArray::fromStdString(port) +
            "\nBaud=921600\nProtocol=1\nParity=0\nCRC=0\nLang=1\n");
}

// The channel count is in place before the dialogs open, and the events of showing them are
// handled here, so that this work does not fall into the first measured answer.
void ShowChannelDialogs(zc::FormRegistry& forms) {
    forms.Main().Data.ChannelCount = 255;
    forms.Packet18_4849->ShowForm();
    forms.Packet39_87->ShowForm();
    forms.PacketD4_E4->ShowForm();
    QCoreApplication::processEvents();
}

// Arguments: the answer id, and 1 for painting the dialogs after every answer.
void BM_DecodeChannelGrid(benchmark::State& state) {
    EnsureChannelApp();
    const auto id = uint8_t(state.range(0));
    const bool paint = state.range(1) != 0;
    QTemporaryDir dir;
    zc::VirtualScheduler clock;
    zc::MainWindowOptions o;
    o.iniPath = dir.filePath("bench.ini");
    WriteIni(o.iniPath, "/dev/null");
    o.pixelsPerInch = 96.0;
    // The forms hold the address of clock, which is therefore declared first and destroyed after
    // them.
    o.scheduler = &clock;
    o.makePort = [] { return std::make_unique<zc::FakeSerialPort>(); };
    zc::FormRegistry forms(o);
    forms.Main().show();
    ShowChannelDialogs(forms);

    zc::sim::Receiver r;
    r.identity.channels = 255;
    const Bytes data = id == 0x48   ? zc::sim::channelMeasurementsData(r)
                       : id == 0x87 ? zc::sim::channelInfoData(r)
                                    : zc::sim::techMeasurementsData(r);
    // The form in which the framer leaves a frame: 0x10, the id, the data with no 0x10 doubled,
    // then 0x10 0x03. The length is thus the data size plus four.
    Bytes frame = {0x10, id};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.insert(frame.end(), {0x10, 0x03});
    auto& rx = forms.Main().Rx;
    for (auto _ : state) {
        // The frame goes straight into the receive buffer, past the port and the framer, so the
        // timing covers this copy and the decoding.
        std::memcpy(rx.PacketBuffer.data(), frame.data(), frame.size());
        rx.PacketLength = int32_t(frame.size());
        forms.Main().DecodeBinrResponse();
        if (paint) {
            // Virtual time moves only here. One full interval makes a gathered repaint fall due,
            // and processEvents then carries it out; without painting, the clock stands still.
            clock.advance(zc::RepaintCoalescer::kIntervalMs);
            QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["errors"] = double(forms.Main().ReceptionErrors());
}
BENCHMARK(BM_DecodeChannelGrid)
    ->ArgNames({"id", "paint"})
    ->Args({0x48, 0})
    ->Args({0x87, 0})
    ->Args({0xE4, 0})
    ->Args({0x48, 1})
    ->Args({0x87, 1})
    ->Args({0xE4, 1})
    ->Unit(benchmark::kMillisecond);

// The real program on the real port and scheduler against the simulator's channel flood.
void BM_ChannelFloodGuiThread(benchmark::State& state) {
    EnsureChannelApp();
    int seconds = 60;
    // Unset leaves 60 seconds. Text that atoi reads as 0, such as "abc", and negative numbers are
    // raised to 1.
    if (const char* s = std::getenv("ZC_STREAM_SECONDS"))
        seconds = std::max(1, std::atoi(s));
    for (auto _ : state) {
        zc::sim::Options so;
        so.moving = false;
        so.baud = 921600;
        zc::sim::Simulator receiver(so);
        // The identity is changed as a copy and handed back before start, so the simulator already
        // has 255 channels when the program connects.
        zc::sim::Identity id = receiver.identity();
        id.channels = 255;
        receiver.setIdentity(id);
        if (!receiver.start()) {
            state.SkipWithError(receiver.error().c_str());
            return;
        }
        QTemporaryDir dir;
        zc::MainWindowOptions o;
        o.iniPath = dir.filePath("bench.ini");
        WriteIni(o.iniPath, receiver.portPath());
        o.pixelsPerInch = 96.0;
        zc::FormRegistry forms(o);
        forms.Main().show();
        forms.Main().SettingsDialog()->cbCheckConnect->setChecked(false);
        forms.Main().Button_OpenClick();
        ShowChannelDialogs(forms);
        // A 100 ms timer on the scheduler, and how late it runs.
        struct Beat {
            QElapsedTimer wall;
            double worstLateMs = 0;
            int64_t due = 100;
            bool on = true;
        };
        // Shared, because each copy of the callback owns a share of it and can still read the flag
        // when it runs late.
        auto b = std::make_shared<Beat>();
        zc::Scheduler& sched = forms.Main().Sched();
        std::function<void()> beat;
        // The callback re-arms itself through the reference to beat, so beat has to stay alive for
        // as long as the flag is on.
        beat = [b, &sched, &beat] {
            if (!b->on)
                return;
            // From the third second on, once the link and the first layouts have settled.
            if (b->wall.elapsed() > 2000)
                b->worstLateMs = std::max(b->worstLateMs, double(b->wall.elapsed() - b->due));
            // The next due time counts from this run and not from the last due time, so delays do
            // not add up. A run at 5107 ms sets 5207; if the next comes at 5210, it is 3 ms late.
            b->due = b->wall.elapsed() + 100;
            sched.after(100, beat);
        };
        receiver.setChannelFlood(true);
        // The clock starts right before the first timer is armed, which matches the initial due
        // time of 100 ms.
        b->wall.start();
        sched.after(100, beat);
        QElapsedTimer& wall = b->wall;
        // The baselines are taken after the dialogs are open and the flood is on, so the cost of
        // opening them is left out.
        const double cpu0 = GuiCpuSeconds();
        const uint64_t bytes0 = receiver.bytesSent();
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = GuiCpuSeconds() - cpu0;
        const double elapsed = double(wall.elapsed()) / 1000.0;
        receiver.setChannelFlood(false);
        // A fraction and not a percentage: 15 s of CPU time in 60 s gives 0.25.
        state.counters["gui_core_share"] = cpu / elapsed;
        state.counters["timer_late_ms"] = b->worstLateMs;
        // A callback still pending returns at once from here on and touches neither beat nor the
        // scheduler, both of which end with this iteration.
        b->on = false;
        state.counters["line_bytes_per_s"] = double(receiver.bytesSent() - bytes0) / elapsed;
        state.counters["answers_48"] = double(receiver.framesSent(0x48));
        state.counters["errors"] = double(forms.Main().ReceptionErrors());
        forms.Main().StopLink();
    }
}
BENCHMARK(BM_ChannelFloodGuiThread)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
