/*
 * Creates a raw pseudo-terminal pair and moves bytes through a non-blocking descriptor with a
 * limit on each wait. OpenPtyPair returns both descriptors and the slave's path, or nothing after
 * closing whatever it had opened; the caller owns the pair until ClosePtyPair. The two transfer
 * functions share no state: each tries the system call first and polls only when it would block.
 */
#include "platform/Pty.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace zc {

std::optional<PtyPair> OpenPtyPair() {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return std::nullopt;
    char name[128] = {};
    // The slave can be opened only after the master has been granted and unlocked, in that order.
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return std::nullopt;
    }
    // The slave's line settings govern both directions of a pseudo-terminal.
    int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        ::close(master);
        return std::nullopt;
    }
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        // A blocking read of the slave returns as soon as one byte is there, with no timer.
        tio.c_cc[VMIN] = 1;
        tio.c_cc[VTIME] = 0;
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    int flags = ::fcntl(master, F_GETFL);
    if (flags < 0 || ::fcntl(master, F_SETFL, flags | O_NONBLOCK) != 0) {
        ::close(slave);
        ::close(master);
        return std::nullopt;
    }
    PtyPair pair;
    pair.masterFd = master;
    pair.slavePath = QString::fromLocal8Bit(name);
    pair.slaveFd = slave;
    return pair;
}

void ClosePtyPair(PtyPair& pair) {
    if (pair.slaveFd >= 0)
        ::close(pair.slaveFd);
    if (pair.masterFd >= 0)
        ::close(pair.masterFd);
    // With -1 in both fields a second call closes nothing, even if the numbers have been reused.
    pair.slaveFd = -1;
    pair.masterFd = -1;
}

bool WriteAllToFd(int fd, const uint8_t* bytes, size_t count, int timeoutMs) {
    size_t done = 0;
    while (done < count) {
        // A write may be partial: of 10 bytes with 6 taken, the next pass offers 4 from offset 6.
        ssize_t n = ::write(fd, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        pollfd p{fd, POLLOUT, 0};
        // The full timeout starts afresh at each wait, so it limits a stall, not the whole
        // transfer.
        int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0 || (p.revents & (POLLERR | POLLNVAL)))
            return false;
    }
    return true;
}

long ReadSomeFromFd(int fd, uint8_t* bytes, size_t capacity, int timeoutMs) {
    for (;;) {
        ssize_t n = ::read(fd, bytes, capacity);
        if (n > 0)
            return static_cast<long>(n);
        if (n == 0)
            return -1;
        if (errno == EINTR)
            continue;
        // A master whose slave is not open reports EIO; that is a hang-up, not data.
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            return 0;
        // A hang-up with bytes still readable also sets POLLIN, so those are read before -1 is
        // returned.
        if (!(p.revents & POLLIN))
            return -1;
    }
}

} // namespace zc
