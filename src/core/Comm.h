// The serial-port unit: the one open port of the program, its received chunks handed to the
// receive dispatcher one at a time, and the Tx and Rx lamps.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/SerialPort.h"

class QComboBox;

namespace zc {

class Comm {
public:
    explicit Comm(std::unique_ptr<SerialPort> port);
    ~Comm();

    // Opens and configures the named port ("COM3", "ttyUSB0" or an absolute path). False when
    // it cannot be opened; a port that is already open stays open and in use then.
    bool OpenPort(const QString& name, int32_t baud, int32_t parity);
    // Closes the port; harmless when none is open. Chunks already queued are dropped.
    void ClosePort();
    // Writes the bytes whole and lights the Tx lamp (also after a failed write). A failed write
    // on an open port counts as a lost port (onPortLost).
    void WritePort(const uint8_t* bytes, size_t count);
    bool SetPortBaud(int32_t baud);
    bool IsOpen() const;
    // Every successful OpenPort begins a new generation; chunks of an older one are dropped.
    uint32_t Generation() const { return generation_; }
    // The device path of the last successful OpenPort (kept after the close).
    const QString& PortPath() const { return path_; }
    // Runs the task at once when no chunk is being processed, else once the chunk in progress
    // and every chunk waiting behind it (a message box's nested loop) have been processed.
    void WhenIdle(std::function<void()> task);

    SerialPort& Port() { return *port_; }

    // The receive dispatcher: called with each chunk on the GUI thread, never re-entered; a
    // chunk that arrives while one is processed waits and is processed next.
    std::function<void(const uint8_t* bytes, int count)> onChunk;
    // Lamps: called after every write and before every chunk.
    std::function<void()> onTx;
    std::function<void()> onRx;
    // The port was lost (unplugged, failed write); called once per loss, outside any chunk.
    std::function<void(const QString& reason)> onPortLost;

private:
    void Received(const uint8_t* bytes, size_t count);
    void Process(const uint8_t* bytes, size_t count);
    void PortLost(const QString& reason);
    void ReportLoss(uint32_t generation, const QString& reason);

    QObject context_; // context of the deferred loss report; gone with Comm
    std::unique_ptr<SerialPort> port_;
    uint32_t generation_ = 0;
    QString path_;
    bool processing_ = false;
    std::vector<std::function<void()>> whenIdle_;
    bool lost_ = false;      // the loss of this generation's port was noticed (reported once)
    QString lossAfterChunk_; // a loss report that came while a chunk was processed
    bool lossWaits_ = false;
    struct Chunk {
        uint32_t generation;
        std::vector<uint8_t> bytes;
    };
    std::deque<Chunk> queue_;
};

// Port names: "COMn" is /dev/ttyS(n-1), a bare name is /dev/NAME, an absolute path stands as it is.
QString ResolvePortPath(const QString& name);
// The serial devices the system has, as absolute paths in natural order (or the test list).
QStringList ListPorts();
// Fills a drop-down list with ListPorts(); true when the list could be read.
bool FillPortList(QComboBox* box);
// True when the named port or its resolved path is listed, or the resolved path is an existing
// character device (a pseudo-terminal counts).
bool PortExists(const QString& name);
// Tests set the port list that ListPorts() returns; nullptr restores the system's.
void SetPortListForTests(const QStringList* ports);

} // namespace zc
