// The one serial port of the program, as the link sees it. The real port wraps QSerialPort on
// the GUI thread (QtSerialPort.h); tests use FakeSerialPort.h, which records writes and lets a
// test feed bytes, fail opens and writes, and pull the plug.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zc {

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the device at `path` (already resolved by ResolvePortPath) with 8 data bits, no or
    // odd parity (0 / 1), one stop bit, no flow control, DTR and RTS off where the device allows,
    // both queues cleared. False when it cannot be opened or configured; nothing stays open then.
    virtual bool open(const QString& path, int32_t baud, int32_t parity) = 0;
    // Closes the port; harmless when none is open. No callback runs after it returns.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Writes all `count` bytes and waits until they have left; false on failure or when no port
    // is open. Any length is accepted.
    virtual bool write(const uint8_t* bytes, size_t count) = 0;
    // Changes the bit rate of the open port; false when the port's settings cannot be changed.
    virtual bool setBaud(int32_t baud) = 0;

    // Called on the GUI thread with each received chunk (1 to kMaxChunk bytes).
    std::function<void(const uint8_t* bytes, size_t count)> onData;
    // Called on the GUI thread when the port is lost (a USB adapter unplugged, a failed write).
    std::function<void(const QString& reason)> onFatalError;

    static constexpr size_t kMaxChunk = 10240;
};

}  // namespace zc
