// The real serial port: QSerialPort on the GUI thread. Received bytes are gathered (ReadGather.h:
// at most a few milliseconds), then read until nothing is left and handed on in chunks of at most
// kMaxChunk bytes; while bytes keep coming the port is read once a gathering, and watched again
// once a read finds nothing;
// writes are whole and wait until the bytes have gone to the device. The port is held
// exclusively (lock file and TIOCEXCL), so a second open of the same device fails. A lost device
// or a failed write closes the device at once and reports onFatalError once; the object stays
// "open" for its owner until close().
#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QtGlobal>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ReadGather.h"
#include "platform/Scheduler.h"
#include "platform/SerialPort.h"

class QSerialPort;

namespace zc {

class QtSerialPort : public SerialPort {
public:
    // The gathering of received bytes runs on `scheduler`, or on a real one of its own.
    explicit QtSerialPort(Scheduler* scheduler = nullptr);
    ~QtSerialPort() override;
    QtSerialPort(const QtSerialPort&) = delete;
    QtSerialPort& operator=(const QtSerialPort&) = delete;

    bool open(const QString& path, int32_t baud, int32_t parity) override;
    void close() override;
    bool isOpen() const override { return port_ != nullptr; }
    bool write(const uint8_t* bytes, size_t count) override;
    bool setBaud(int32_t baud) override;

private:
    void Drain(QSerialPort* from);
    qint64 Pending(QSerialPort* p) const;
    void Hold(QSerialPort* p, bool hold);
    qint64 ReadSome(QSerialPort* p); // into chunk_; 0 when nothing is left
    void ScheduleDrain();
    void ErrorOccurred(QSerialPort* from, int error);
    void Lose(const QString& reason);
    void Release(QSerialPort* port);
    void Discard(QSerialPort* port);

    std::unique_ptr<Scheduler> ownScheduler_;
    ReadGather gather_;
    QObject context_;             // parent of the ports and context of deferred calls
    QSerialPort* port_ = nullptr; // the open port, or none
    QPointer<QSocketNotifier> readWatch_; // QSerialPort's watch of port_ for reading, if found
    int32_t baud_ = 0;
    bool lost_ = false;     // the device failed; nothing more is read or written
    bool draining_ = false; // a Drain is in progress further up the stack
    bool held_ = false;     // QSerialPort reads one byte of an arrival and waits for the drain
    bool writing_ = false;  // inside write(): received bytes wait for a deferred Drain
    bool drainScheduled_ = false;
    bool writeFailed_ = false;
    QString writeError_;
    std::vector<uint8_t> chunk_;
};

} // namespace zc
