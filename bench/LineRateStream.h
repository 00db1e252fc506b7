// The receiver's periodic answers at a fixed line rate: the state vector 0x88 and the DOPs
// answer 0x60, alternately and with moving values, queued on a simulator so that everything it
// writes (its own answers included) keeps to the rate, within one frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "sim/Simulator.h"

namespace zc::bench {

// 921600 baud, 8 data bits and one stop bit.
constexpr double kFullLineBytesPerSecond = 921600.0 / 10.0;

class LineRateStream {
public:
    explicit LineRateStream(sim::Simulator& receiver) : receiver_(receiver) {}
    ~LineRateStream() { Stop(); }
    LineRateStream(const LineRateStream&) = delete;
    LineRateStream& operator=(const LineRateStream&) = delete;

    // Starts streaming at bytesPerSecond; a running stream goes on.
    void Start(double bytesPerSecond = kFullLineBytesPerSecond);
    void Stop();
    bool Running() const { return thread_.joinable(); }

    // Since the start: the seconds streamed and the bytes the simulator wrote meanwhile.
    double Seconds() const;
    uint64_t Bytes() const;

private:
    void Run(double bytesPerSecond);

    sim::Simulator& receiver_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> startNs_{0};
    std::atomic<int64_t> endNs_{0};
    std::atomic<uint64_t> startBytes_{0};
    std::atomic<uint64_t> endBytes_{0};
};

} // namespace zc::bench
