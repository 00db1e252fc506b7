#include "platform/QtSerialPort.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>

namespace zc {

namespace {

// Milliseconds a write may go without any progress before it counts as failed: a generous
// margin plus the time one kernel buffer (4096 bytes) takes at the bit rate.
int WriteStallLimitMs(int32_t baud) {
    const int64_t rate = baud > 0 ? baud : 9600;
    return static_cast<int>(3000 + 4096LL * 10 * 1000 / rate);
}

// True when the device behind the descriptor has hung up or failed. A read that finds nothing
// after the port was reported readable (the bytes were flushed in between, or a pseudo-terminal's
// wake-up came early) is reported as a read error with whatever error number was left over from
// an earlier call; such a port is still there and keeps working.
bool DeviceGone(QSerialPort* p) {
    pollfd fd{static_cast<int>(p->handle()), POLLIN, 0};
    int r;
    do
        r = ::poll(&fd, 1, 0);
    while (r < 0 && errno == EINTR);
    return r < 0 || (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace

QtSerialPort::QtSerialPort(Scheduler* scheduler)
    : ownScheduler_(scheduler ? nullptr : MakeRealScheduler()),
      gather_(scheduler ? *scheduler : *ownScheduler_,
              [this] {
                  if (port_)
                      Drain(port_);
              }),
      chunk_(kMaxChunk) {}

QtSerialPort::~QtSerialPort() {
    onData = nullptr;
    onFatalError = nullptr;
    close();
}

bool QtSerialPort::open(const QString& path, int32_t baud, int32_t parity) {
    auto* p = new QSerialPort(&context_);
    p->setPortName(path);
    p->setBaudRate(baud);
    p->setDataBits(QSerialPort::Data8);
    p->setParity(parity == 1 ? QSerialPort::OddParity : QSerialPort::NoParity);
    p->setStopBits(QSerialPort::OneStop);
    p->setFlowControl(QSerialPort::NoFlowControl);
    // open() applies the settings above and fails when the device refuses them. (Setting the
    // parity again afterwards would fail on a pseudo-terminal, which keeps no parity.)
    if (!p->open(QIODevice::ReadWrite)) {
        delete p;
        return false;
    }
#ifdef TIOCEXCL
    // No further open of the device, by this program or another, while we hold it.
    ::ioctl(p->handle(), TIOCEXCL);
#endif
    // A pseudo-terminal has no modem lines and refuses these; that is no reason to fail.
    if (!p->setDataTerminalReady(false))
        p->clearError();
    if (!p->setRequestToSend(false))
        p->clearError();
    p->clear(QSerialPort::AllDirections);
    p->clearError();

    // Only one port at a time: a successful open replaces the one open before.
    if (port_)
        close();
    port_ = p;
    baud_ = baud;
    lost_ = false;
    writeFailed_ = false;
    QObject::connect(p, &QSerialPort::readyRead, &context_, [this, p]() {
        if (p == port_)
            gather_.Arrived(static_cast<size_t>(p->bytesAvailable()));
    });
    QObject::connect(p, &QSerialPort::errorOccurred, &context_,
                     [this, p](QSerialPort::SerialPortError e) { ErrorOccurred(p, e); });
    // Bytes that came between open and connect are in the buffer without a signal to come.
    if (p->bytesAvailable() > 0)
        ScheduleDrain();
    return true;
}

void QtSerialPort::Release(QSerialPort* p) {
    QObject::disconnect(p, nullptr, &context_, nullptr);
    if (p->isOpen()) {
#ifdef TIOCNXCL
        // The exclusive mark outlives our descriptor when someone else keeps the device open.
        ::ioctl(p->handle(), TIOCNXCL);
#endif
        p->close();
    }
}

void QtSerialPort::Discard(QSerialPort* p) {
    Release(p);
    // Closing may happen inside one of this port's own signals; delete it later.
    p->deleteLater();
}

void QtSerialPort::close() {
    if (!port_)
        return;
    QSerialPort* p = port_;
    port_ = nullptr;
    lost_ = false;
    gather_.Drained();
    Discard(p);
}

bool QtSerialPort::write(const uint8_t* bytes, size_t count) {
    if (!port_ || lost_)
        return false;
    if (count == 0)
        return true;
    QSerialPort* p = port_;
    writing_ = true;
    writeFailed_ = false;
    writeError_.clear();
    bool ok = p->write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(count)) ==
              static_cast<qint64>(count);
    const int stallMs = WriteStallLimitMs(baud_);
    while (ok && !writeFailed_ && port_ == p && p->bytesToWrite() > 0) {
        if (!p->waitForBytesWritten(stallMs))
            ok = false;
    }
    writing_ = false;
    if (port_ != p) // closed by a callback during the wait
        return false;
    if (writeFailed_)
        ok = false;
    if (!ok) {
        QString reason = writeError_.isEmpty() ? p->errorString() : writeError_;
        if (p->error() == QSerialPort::TimeoutError || reason.isEmpty())
            reason = QStringLiteral("write timed out");
        Lose(reason);
        return false;
    }
    if (p->bytesAvailable() > 0)
        ScheduleDrain();
    return true;
}

bool QtSerialPort::setBaud(int32_t baud) {
    if (!port_ || lost_)
        return false;
    if (!port_->setBaudRate(baud)) {
        port_->clearError();
        return false;
    }
    baud_ = baud;
    return true;
}

void QtSerialPort::ScheduleDrain() {
    if (drainScheduled_)
        return;
    drainScheduled_ = true;
    QTimer::singleShot(0, &context_, [this]() {
        drainScheduled_ = false;
        if (port_)
            Drain(port_);
    });
}

void QtSerialPort::Drain(QSerialPort* from) {
    if (from != port_ || lost_)
        return;
    if (writing_) {
        // Bytes read while a write waits are handed on after it, from the event loop, so that
        // nobody receives a chunk from inside their own write.
        ScheduleDrain();
        return;
    }
    // A further Drain during a nested event loop inside onData leaves the bytes to the one in
    // progress, which reads until nothing is left.
    if (draining_)
        return;
    draining_ = true;
    gather_.Drained();
    QSerialPort* p = port_;
    while (port_ == p && !lost_ && p->bytesAvailable() > 0) {
        const qint64 n =
            p->read(reinterpret_cast<char*>(chunk_.data()), static_cast<qint64>(chunk_.size()));
        if (n <= 0)
            break;
        // chunk_ is not read into again before onData returns: nested Drains stop above.
        if (onData)
            onData(chunk_.data(), static_cast<size_t>(n));
    }
    draining_ = false;
    // Whatever arrived meanwhile was read by the loop above.
    if (port_ == p && !lost_ && p->bytesAvailable() == 0)
        gather_.Drained();
    // onData may have closed this port and opened another whose bytes had no Drain of their own.
    if (port_ && port_ != p && !lost_ && port_->bytesAvailable() > 0)
        ScheduleDrain();
}

void QtSerialPort::ErrorOccurred(QSerialPort* from, int error) {
    if (from != port_ || lost_)
        return;
    switch (error) {
    case QSerialPort::ReadError:
        if (!DeviceGone(from)) {
            from->clearError();
            break;
        }
        [[fallthrough]];
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
        if (writing_) {
            // write() sees the failure when its wait returns.
            writeFailed_ = true;
            writeError_ = from->errorString();
        } else {
            Lose(from->errorString());
        }
        break;
    default:
        break;
    }
}

void QtSerialPort::Lose(const QString& reason) {
    if (lost_ || !port_)
        return;
    lost_ = true;
    // Close the device from the event loop, not inside the signal that reported the failure;
    // nothing is read or written meanwhile, so a hung-up device cannot spin.
    QSerialPort* p = port_;
    QTimer::singleShot(0, &context_, [this, p]() {
        if (port_ == p && lost_)
            Release(p);
    });
    if (onFatalError)
        onFatalError(reason.isEmpty() ? QStringLiteral("the port was lost") : reason);
}

} // namespace zc
