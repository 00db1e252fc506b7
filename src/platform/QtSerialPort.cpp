#include "platform/QtSerialPort.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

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

// Bytes the device holds that QSerialPort has not read yet.
qint64 DeviceBytes(QSerialPort* p) {
    int n = 0;
    if (::ioctl(static_cast<int>(p->handle()), FIONREAD, &n) < 0 || n < 0)
        return 0;
    return n;
}

// QSerialPort's own watch of the device for reading: a socket notifier among its children. Not
// found (another implementation of QSerialPort), nothing is switched off and the port is only
// woken more often.
QSocketNotifier* FindReadWatch(QSerialPort* p) {
    const auto fd = static_cast<qintptr>(p->handle());
    for (QSocketNotifier* n : p->findChildren<QSocketNotifier*>())
        if (n->type() == QSocketNotifier::Read && n->socket() == fd)
            return n;
    return nullptr;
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
    Hold(p, true);
    readWatch_ = FindReadWatch(p);
    QObject::connect(p, &QSerialPort::readyRead, &context_, [this, p]() {
        if (p != port_)
            return;
        // Inside a drain (a message box's loop under onData) nothing is read from the device
        // until the handler returns: QSerialPort takes in everything meanwhile, so that a long
        // wait loses no byte to a full device buffer.
        if (draining_ && held_)
            Hold(p, false);
        gather_.Arrived(static_cast<size_t>(Pending(p)));
    });
    QObject::connect(p, &QSerialPort::errorOccurred, &context_,
                     [this, p](QSerialPort::SerialPortError e) { ErrorOccurred(p, e); });
    // Bytes that came between open and connect are in the buffer without a signal to come.
    if (Pending(p) > 0)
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
    readWatch_ = nullptr;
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
    // QSerialPort's wait for the write also reads, and fails when its read buffer is full.
    Hold(p, false);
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
    if (Pending(p) > 0)
        ScheduleDrain();
    else
        Hold(p, true);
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
    // progress, which reads until nothing is left; meanwhile QSerialPort takes in whatever
    // comes, so that a long wait (a message box) loses no byte to a full device buffer.
    if (draining_) {
        Hold(from, false);
        return;
    }
    draining_ = true;
    gather_.Drained();
    QSerialPort* p = port_;
    size_t delivered = 0;
    while (port_ == p && !lost_) {
        const qint64 n = ReadSome(p);
        if (n <= 0)
            break;
        // While bytes flow the port is read again a gathering later, without waiting for the
        // device to report them: one wake-up a chunk. The same read, coming during a nested
        // loop inside onData, lets QSerialPort take the bytes in (above).
        if (delivered == 0)
            gather_.Arrived(0);
        delivered += static_cast<size_t>(n);
        // chunk_ is not read into again before onData returns: nested Drains stop above.
        if (onData)
            onData(chunk_.data(), static_cast<size_t>(n));
    }
    draining_ = false;
    if (port_ == p && !lost_ && !writing_) {
        if (delivered == 0) {
            // Nothing came since the last read: watch the device again.
            gather_.Drained();
            Hold(p, true);
        } else {
            if (!held_)
                Hold(p, true);
            // QSerialPort watches the device again once its buffer is read; the next read is
            // due anyway, so nothing need wake the program before it.
            if (readWatch_)
                readWatch_->setEnabled(false);
        }
    }
    // onData may have closed this port and opened another whose bytes had no Drain of their own.
    if (port_ && port_ != p && !lost_ && Pending(port_) > 0)
        ScheduleDrain();
}

qint64 QtSerialPort::Pending(QSerialPort* p) const {
    return p->bytesAvailable() + DeviceBytes(p);
}

void QtSerialPort::Hold(QSerialPort* p, bool hold) {
    // Held, QSerialPort reads one byte of a new arrival, stops watching the device and reports
    // it; the rest waits in the device until the drain reads it in one go, so bytes that come in
    // many small pieces wake the program once a gathering instead of once a piece. Setting the
    // size also resumes QSerialPort's watching; reading no more than its buffer holds (ReadSome)
    // does not.
    held_ = hold;
    p->setReadBufferSize(hold ? 1 : 0);
}

qint64 QtSerialPort::ReadSome(QSerialPort* p) {
    auto* into = reinterpret_cast<char*>(chunk_.data());
    const auto room = static_cast<qint64>(chunk_.size());
    // Exactly what QSerialPort holds: asked for more, it would watch the device again.
    if (const qint64 held = p->bytesAvailable(); held > 0)
        return p->read(into, std::min(room, held));
    // QSerialPort reads the device only from the event loop; the drain reads it directly.
    qint64 n;
    do
        n = ::read(static_cast<int>(p->handle()), into, static_cast<size_t>(room));
    while (n < 0 && errno == EINTR);
    if (n > 0)
        return n;
    // Only a drain reads here, and never during a write.
    if ((n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) && DeviceGone(p))
        Lose(QString::fromLocal8Bit(n == 0 ? "the device hung up" : strerror(errno)));
    return 0;
}

void QtSerialPort::ErrorOccurred(QSerialPort* from, int error) {
    if (from != port_ || lost_)
        return;
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        // The drain reads the device directly, so QSerialPort's own read, woken for the same
        // bytes, may find nothing: that comes as a resource error (EAGAIN), after which
        // QSerialPort stops watching the device. The port is still there: watch it again.
        if (!DeviceGone(from)) {
            from->clearError();
            from->setReadBufferSize(from->readBufferSize());
            break;
        }
        [[fallthrough]];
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
