/*
 * Imitates a serial port in memory, calling onData and onFatalError directly on the caller's
 * stack. A callback may therefore close, unplug or write to the port while one of these methods is
 * still running, which is why state is updated before each call. An unplugged port still counts as
 * open until close().
 */
#include "platform/FakeSerialPort.h"

#include <algorithm>

namespace zc {

bool FakeSerialPort::open(const QString& p, int32_t b, int32_t par) {
    if (failOpen)
        return false;
    open_ = true;
    unplugged_ = false;
    path = p;
    baud = b;
    parity = par;
    opens.push_back({p, b, par});
    return true;
}

void FakeSerialPort::close() {
    if (open_)
        ++closes;
    open_ = false;
    unplugged_ = false;
}

bool FakeSerialPort::write(const uint8_t* bytes, size_t count) {
    // Writes refused here do not use up the failWriteAt countdown.
    if (!open_ || unplugged_) {
        ++failedWrites;
        return false;
    }
    // With 2, the first write lowers it to 1 and succeeds, the second reaches 0 and fails. It then
    // stays at 0, which means no scripted failure.
    if (failWriteAt > 0 && --failWriteAt == 0) {
        // As on the real port, a failed write loses the device.
        ++failedWrites;
        unplug(QStringLiteral("write failed"));
        return false;
    }
    // Recorded before the echo, so a write made from onData lands after this one in the log.
    writes.emplace_back(bytes, bytes + count);
    if (echo)
        feed(bytes, count);
    return true;
}

bool FakeSerialPort::setBaud(int32_t b) {
    if (!open_ || unplugged_ || failSetBaud)
        return false;
    baud = b;
    bauds.push_back(b);
    return true;
}

void FakeSerialPort::feed(const uint8_t* bytes, size_t count) {
    // At least 1, or the loop would never advance. Ten bytes with chunkSize 4 arrive as 4, 4 and
    // 2.
    const size_t step = std::clamp<size_t>(chunkSize, 1, kMaxChunk);
    for (size_t at = 0; at < count;) {
        // onData may close the port or unplug it; what is left is then not received.
        if (!open_ || unplugged_)
            return;
        const size_t n = std::min(step, count - at);
        if (onData)
            onData(bytes + at, n);
        at += n;
    }
}

void FakeSerialPort::readAhead(const std::vector<uint8_t>& bytes) {
    if (open_ && !unplugged_)
        held_.insert(held_.end(), bytes.begin(), bytes.end());
}

bool FakeSerialPort::handOver() {
    if (held_.empty())
        return false;
    // Emptied before the callback, so that bytes read ahead from within onData are held for the
    // next handOver().
    const std::vector<uint8_t> chunk = std::move(held_);
    held_.clear();
    if (onData)
        onData(chunk.data(), chunk.size());
    return true;
}

void FakeSerialPort::unplug(const QString& reason) {
    if (!open_ || unplugged_)
        return;
    // Set before the callback, so a further unplug() from inside it reports nothing.
    unplugged_ = true;
    if (onFatalError)
        onFatalError(reason);
}

std::vector<uint8_t> FakeSerialPort::written() const {
    std::vector<uint8_t> all;
    for (const auto& w : writes)
        all.insert(all.end(), w.begin(), w.end());
    return all;
}

} // namespace zc
