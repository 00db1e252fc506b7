/*
 * Paces frames onto a simulator from a worker thread. Start takes the byte count and the clock as
 * a baseline and launches Run, which compares the bytes due by now with those written and queues
 * alternating answers to cover the gap. Stop joins the worker before it fixes the end count and
 * time, so Seconds and Bytes give live values while the stream runs and settled ones afterwards.
 */
#include "LineRateStream.h"

#include <chrono>
#include <vector>

#include "sim/Answers.h"

namespace zc::bench {

namespace {

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void LineRateStream::Start(double bytesPerSecond) {
    if (Running())
        return;
    stop_ = false;
    startBytes_ = receiver_.bytesSent();
    startNs_ = NowNs();
    endNs_ = 0;
    thread_ = std::thread([this, bytesPerSecond] { Run(bytesPerSecond); });
}

void LineRateStream::Stop() {
    if (!Running())
        return;
    stop_ = true;
    thread_.join();
    endBytes_ = receiver_.bytesSent();
    // Set after endBytes_, because a nonzero endNs_ is what sends Bytes to the stored end count.
    endNs_ = NowNs();
}

double LineRateStream::Seconds() const {
    const int64_t end = endNs_ != 0 ? endNs_.load() : NowNs();
    return double(end - startNs_) * 1e-9;
}

uint64_t LineRateStream::Bytes() const {
    return (endNs_ != 0 ? endBytes_.load() : receiver_.bytesSent()) - startBytes_;
}

void LineRateStream::Run(double bytesPerSecond) {
    sim::Solution s = receiver_.solution();
    sim::Dops d = receiver_.dops();
    bool vector = true;
    unsigned frames = 0;
    // What the simulator will have written once everything queued here is out.
    uint64_t queuedUpTo = startBytes_;
    while (!stop_) {
        const uint64_t written = receiver_.bytesSent();
        // Until the last frames are written, the count does not show them yet.
        if (written >= queuedUpTo) {
            const double due = double(NowNs() - startNs_) * 1e-9 * bytesPerSecond;
            uint64_t planned = written;
            // At 92160 bytes per second, 10 ms after the start 921.6 bytes are due; frames are
            // added until the plan reaches that, so it overshoots by less than one frame.
            while (double(planned - startBytes_) < due) {
                std::vector<uint8_t> data;
                uint8_t id;
                if (vector) {
                    id = sim::ids::kStateVector;
                    data = sim::stateVectorData(s);
                    s.timeOfWeekMs += 100;
                    sim::advanceOneSecond(s, 0.01);
                } else {
                    id = sim::ids::kDops;
                    d.gpsUsed = uint8_t(4 + frames % 9);
                    data = sim::dopsData(d);
                }
                vector = !vector;
                ++frames;
                // sendFrame takes the bare data, so the frame is encoded here only to learn its
                // size on the wire.
                planned += sim::encodeFrame(id, data, {receiver_.crcMode(), false}).size();
                receiver_.sendFrame(id, data);
            }
            queuedUpTo = planned;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace zc::bench
