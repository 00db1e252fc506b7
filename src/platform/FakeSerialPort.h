// A scripted serial port for tests: no device, no event loop needed.
//   Receive:  feed(bytes) hands them to onData at once, in chunks of at most chunkSize;
//             readAhead(bytes) reads a chunk now that handOver() delivers later, as a reader
//             thread does whose chunk waits for the GUI thread while the port is closed.
//   Transmit: writes holds each write, written() all of them as one byte log; echo sends each
//             write straight back through onData.
//   Failures: failOpen, failSetBaud, failWriteAt (the n-th write from now, 1 = the next; like
//             the real port it then reports onFatalError) and unplug() (onFatalError, after
//             which nothing is read or written) script every way the real port can go wrong.
//   Record:   opens and bauds say how it was configured.
#pragma once

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/SerialPort.h"

namespace zc {

class FakeSerialPort : public SerialPort {
public:
    struct Open {
        QString path;
        int32_t baud;
        int32_t parity;
    };

    bool open(const QString& path, int32_t baud, int32_t parity) override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool write(const uint8_t* bytes, size_t count) override;
    bool setBaud(int32_t baud) override;

    // Delivers bytes as received, in chunks of at most chunkSize; dropped while the port is
    // closed or unplugged, as a real port would.
    void feed(const uint8_t* bytes, size_t count);
    void feed(const std::vector<uint8_t>& bytes) { feed(bytes.data(), bytes.size()); }
    void feed(std::string_view text) {
        feed(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    // Reads a chunk from the open port now (ignored while closed or unplugged) and holds it;
    // handOver() then gives it to onData whatever happened to the port meanwhile, a close
    // included. False from handOver when no chunk was held.
    void readAhead(const std::vector<uint8_t>& bytes);
    bool handOver();
    // The device disappears: onFatalError(reason) once; reads and writes fail from then on
    // until the next open.
    void unplug(const QString& reason = QStringLiteral("device unplugged"));

    // Every byte written so far, in order, as one log.
    std::vector<uint8_t> written() const;
    void clearWritten() { writes.clear(); }

    // Script.
    bool failOpen = false;    // every open fails while set
    bool failSetBaud = false; // every setBaud fails while set
    int failWriteAt = 0;      // counts down with each write; the one that reaches 0 fails
    bool echo = false;        // each successful write is fed back as received bytes
    size_t chunkSize = kMaxChunk;

    // Record.
    std::vector<Open> opens;                  // every successful open
    std::vector<int32_t> bauds;               // every successful setBaud
    std::vector<std::vector<uint8_t>> writes; // every successful write, whole
    int failedWrites = 0;
    int closes = 0;   // closes of an open port
    int32_t baud = 0; // the current rate
    int32_t parity = 0;
    QString path;

private:
    bool open_ = false;
    bool unplugged_ = false;
    std::vector<uint8_t> held_;
};

} // namespace zc
