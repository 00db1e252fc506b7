// A pseudo-terminal pair for tests and the simulator: the master side stays a plain file
// descriptor (raw, non-blocking, close-on-exec) that the caller reads and writes; the slave side
// is named by its path, for the program to open as if it were a serial port. Safe to use from
// any thread; needs nothing but Qt Core.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zc {

struct PtyPair {
    int masterFd = -1; // raw bytes in and out; non-blocking
    QString slavePath; // such as "/dev/pts/5": the "serial port" the program opens
    // Held open by the pair so that the master never reads a hang-up while the program has the
    // port closed, and the raw settings last from one open of the path to the next.
    int slaveFd = -1;
};

// Opens a new pair; the slave is in raw mode (no echo, no line editing, no translation of
// bytes). Close it with ClosePtyPair().
std::optional<PtyPair> OpenPtyPair();

// Closes both descriptors; harmless for a pair already closed.
void ClosePtyPair(PtyPair& pair);

// Writes all `count` bytes to the non-blocking master, waiting while the terminal's buffer is
// full (the other side must keep reading). False on an error or after `timeoutMs` without
// progress.
bool WriteAllToFd(int fd, const uint8_t* bytes, size_t count, int timeoutMs = 5000);

// Reads what is available now on a non-blocking descriptor, waiting up to `timeoutMs` for the
// first byte; returns the number of bytes read (0 on time-out), -1 on an error or hang-up.
long ReadSomeFromFd(int fd, uint8_t* bytes, size_t capacity, int timeoutMs);

} // namespace zc
