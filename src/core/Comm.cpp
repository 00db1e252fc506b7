#include "core/Comm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QTimer>

#include <algorithm>
#include <optional>

#include <sys/stat.h>

namespace zc {

Comm::Comm(std::unique_ptr<SerialPort> port) : port_(std::move(port)) {
    port_->onData = [this](const uint8_t* bytes, size_t count) { Received(bytes, count); };
    port_->onFatalError = [this](const QString& reason) { PortLost(reason); };
}

Comm::~Comm() {
    port_->onData = nullptr;
    port_->onFatalError = nullptr;
    port_->close();
}

bool Comm::OpenPort(const QString& name, int32_t baud, int32_t parity) {
    const QString path = ResolvePortPath(name);
    if (!port_->open(path, baud, parity))
        return false;
    path_ = path;
    ++generation_;
    lost_ = false;
    lossWaits_ = false;
    return true;
}

void Comm::ClosePort() {
    port_->close();
    queue_.clear();
    lossWaits_ = false;
}

bool Comm::IsOpen() const {
    return port_->isOpen();
}

void Comm::WritePort(const uint8_t* bytes, size_t count) {
    const bool wasOpen = port_->isOpen();
    const bool ok = port_->write(bytes, count);
    if (onTx)
        onTx();
    if (!ok && wasOpen && port_->isOpen())
        PortLost(QStringLiteral("write failed"));
}

bool Comm::SetPortBaud(int32_t baud) {
    return port_->setBaud(baud);
}

void Comm::Received(const uint8_t* bytes, size_t count) {
    if (count == 0 || !port_->isOpen())
        return;
    if (processing_) {
        // A nested event loop inside the chunk in progress; this one is next.
        queue_.push_back({generation_, std::vector<uint8_t>(bytes, bytes + count)});
        return;
    }
    processing_ = true;
    Process(bytes, count);
    while (!queue_.empty()) {
        Chunk chunk = std::move(queue_.front());
        queue_.pop_front();
        if (chunk.generation == generation_ && port_->isOpen())
            Process(chunk.bytes.data(), chunk.bytes.size());
    }
    processing_ = false;
    // What waited for the chunks runs now, in order; a task may open a box of its own.
    std::vector<std::function<void()>> idle = std::move(whenIdle_);
    whenIdle_.clear();
    for (auto& task : idle)
        task();
    if (lossWaits_) {
        lossWaits_ = false;
        const uint32_t gen = generation_;
        QTimer::singleShot(0, &context_,
                           [this, gen, reason = lossAfterChunk_]() { ReportLoss(gen, reason); });
    }
}

void Comm::WhenIdle(std::function<void()> task) {
    if (processing_)
        whenIdle_.push_back(std::move(task));
    else
        task();
}

void Comm::Process(const uint8_t* bytes, size_t count) {
    if (onRx)
        onRx();
    if (onChunk)
        onChunk(bytes, static_cast<int>(count));
}

void Comm::PortLost(const QString& reason) {
    if (lost_ || !port_->isOpen())
        return;
    lost_ = true;
    // Reported from the event loop: the loss may be noticed inside a write that a decoder
    // handler makes, and its owner stops the link, which must not happen under the handler.
    const uint32_t gen = generation_;
    QTimer::singleShot(0, &context_, [this, gen, reason]() { ReportLoss(gen, reason); });
}

void Comm::ReportLoss(uint32_t generation, const QString& reason) {
    if (generation != generation_ || !port_->isOpen())
        return; // stopped or reopened meanwhile: nothing left to report
    if (processing_) {
        // A nested loop inside a chunk; report when that chunk is done.
        lossAfterChunk_ = reason;
        lossWaits_ = true;
        return;
    }
    if (onPortLost)
        onPortLost(reason);
}

QString ResolvePortPath(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return name;
    static const QRegularExpression com(QStringLiteral("^[Cc][Oo][Mm]([0-9]+)$"));
    const auto m = com.match(name);
    if (m.hasMatch()) {
        bool ok = false;
        const qlonglong n = m.captured(1).toLongLong(&ok);
        if (ok && n >= 1)
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    return QStringLiteral("/dev/") + name;
}

namespace {

std::optional<QStringList>& TestPortList() {
    static std::optional<QStringList> list;
    return list;
}

// "ttyS2" before "ttyS10": compare the text, with runs of digits compared as numbers.
bool NaturalLess(const QString& a, const QString& b) {
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Strip leading zeros, then the longer run is the larger number.
            int si = i, sj = j;
            while (si + 1 < ei && a[si] == QLatin1Char('0'))
                ++si;
            while (sj + 1 < ej && b[sj] == QLatin1Char('0'))
                ++sj;
            if (ei - si != ej - sj)
                return ei - si < ej - sj;
            const int c = QStringView(a).mid(si, ei - si).compare(QStringView(b).mid(sj, ej - sj));
            if (c != 0)
                return c < 0;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

bool IsCharDevice(const QString& path) {
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    return !p.isEmpty() && ::stat(p.constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

QStringList SystemPorts() {
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.systemLocation();
    if (ports.isEmpty()) {
        // No enumeration (no udev, a container): the usual serial device nodes that exist.
        const QDir dev(QStringLiteral("/dev"));
        const QStringList names = dev.entryList(
            {QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
            QDir::System | QDir::Files | QDir::NoDotAndDotDot);
        for (const QString& n : names) {
            const QString path = dev.filePath(n);
            if (IsCharDevice(path))
                ports << path;
        }
    }
    ports.removeDuplicates();
    std::sort(ports.begin(), ports.end(), NaturalLess);
    return ports;
}

} // namespace

QStringList ListPorts() {
    if (TestPortList())
        return *TestPortList();
    return SystemPorts();
}

bool FillPortList(QComboBox* box) {
    box->clear();
    const QStringList ports = ListPorts();
    box->addItems(ports);
    if (!ports.isEmpty())
        box->setMaxVisibleItems(static_cast<int>(ports.size()));
    box->setCurrentIndex(0);
    return true;
}

bool PortExists(const QString& name) {
    if (name.isEmpty())
        return false;
    // A device node that is there needs no enumeration of the system's ports, which takes tens
    // of milliseconds (the start-up asks for the port of the settings file).
    const QString path = ResolvePortPath(name);
    if (IsCharDevice(path))
        return true;
    const QStringList ports = ListPorts();
    return ports.contains(name) || ports.contains(path);
}

void SetPortListForTests(const QStringList* ports) {
    if (ports)
        TestPortList() = *ports;
    else
        TestPortList().reset();
}

} // namespace zc
