// Throughput of the BINR framer and of the request encoder on a realistic mix of frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/BinrFrame.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Totals the framer's callbacks over all iterations, so that the benchmark can check afterwards
// that each frame arrived and none was counted as an error.
class CountingSink : public zc::BinrFrameSink {
public:
    void DecodeBinrResponse() override { ++frames; }
    void CountReceptionError() override { ++errors; }
    long frames = 0;
    long errors = 0;
};

// Unstuffed response frames of 8 to 300 data bytes, about one data byte in ten a 0x10.
std::vector<Bytes> MakeFrames(size_t count) {
    // The fixed seed gives the same frames in every run, which keeps results comparable; a smaller
    // count yields the first frames of a larger one.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> length(8, 300);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> tenth(0, 9);
    const uint8_t ids[] = {0x41, 0x43, 0x50, 0x54, 0x60, 0x70, 0x88, 0x89, 0x9A, 0xF5};
    std::vector<Bytes> frames;
    for (size_t i = 0; i < count; ++i) {
        Bytes f = {0x10, ids[i % std::size(ids)]};
        const int n = length(rng);
        for (int k = 0; k < n; ++k) {
            uint8_t b = static_cast<uint8_t>(byte(rng));
            // A random 0x10 is moved to 0x11, so that 0x10 comes from the one-in-ten draw alone
            // and its share stays at a tenth.
            if (b == 0x10)
                b = 0x11;
            f.push_back(tenth(rng) == 0 ? 0x10 : b);
        }
        f.insert(f.end(), {0x10, 0x03});
        frames.push_back(std::move(f));
    }
    return frames;
}

// Joins the encoded frames without gaps. The crc flag has to agree with the CrcMode of the state
// that later receives the stream.
Bytes WireStream(const std::vector<Bytes>& frames, bool crc) {
    Bytes stream, wire;
    for (const Bytes& f : frames) {
        zc::EncodeBinrFrame(f.data(), f.size(), crc, wire);
        stream.insert(stream.end(), wire.begin(), wire.end());
    }
    return stream;
}

void BM_BinrFramer(benchmark::State& state) {
    const bool crc = state.range(0) != 0;
    const size_t chunk = static_cast<size_t>(state.range(1));
    const std::vector<Bytes> frames = MakeFrames(4000);
    const Bytes stream = WireStream(frames, crc);
    // One state serves all chunks and iterations, since a frame cut by a chunk border is finished
    // from what the state has kept.
    auto rx = std::make_unique<zc::ReceiveState>();
    rx->CrcMode = crc ? 1 : 0;
    CountingSink sink;
    for (auto _ : state) {
        for (size_t at = 0; at < stream.size(); at += chunk) {
            const size_t n = std::min(chunk, stream.size() - at);
            // The copy has no bounds check, so a chunk size added below must fit ReceiveChunk.
            std::memcpy(rx->ReceiveChunk.data(), stream.data() + at, n);
            zc::BinrFramer(*rx, sink, static_cast<int>(n));
        }
        benchmark::DoNotOptimize(sink.frames);
    }
    // The stream ends on a whole frame, so each pass must deliver all of them: 10 iterations of
    // 4000 frames need exactly 40000 and no error.
    if (sink.errors != 0 ||
        sink.frames != static_cast<long>(frames.size()) * static_cast<long>(state.iterations()))
        state.SkipWithError("frames lost");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(stream.size()));
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(sink.frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BinrFramer)
    ->ArgNames({"crc", "chunk"})
    ->Args({0, 4096})
    ->Args({1, 4096})
    ->Args({1, 64})
    ->Args({1, 16384});

void BM_EncodeBinrFrame(benchmark::State& state) {
    const bool crc = state.range(0) != 0;
    const std::vector<Bytes> frames = MakeFrames(1000);
    // Throughput counts the unencoded input, so the figures with and without CRC refer to the same
    // number of bytes.
    size_t bytes = 0;
    for (const Bytes& f : frames)
        bytes += f.size();
    Bytes wire;
    for (auto _ : state) {
        for (const Bytes& f : frames) {
            // The same output buffer serves every frame, so its memory can be reused from one call
            // to the next.
            zc::EncodeBinrFrame(f.data(), f.size(), crc, wire);
            benchmark::DoNotOptimize(wire.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_EncodeBinrFrame)->ArgName("crc")->Arg(0)->Arg(1);

} // namespace

// The one main of zc_bench.
BENCHMARK_MAIN();
