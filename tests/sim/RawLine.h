// The program's side of the simulator's line: the slave end opened raw and non-blocking, as a
// program would, with a bounded read loop.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

class RawLine {
public:
    explicit RawLine(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0)
            return;
        termios tio{};
        ::tcgetattr(fd_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(fd_, TCSANOW, &tio);
    }
    ~RawLine() { close(); }
    RawLine(const RawLine&) = delete;
    RawLine& operator=(const RawLine&) = delete;

    void close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    bool ok() const { return fd_ >= 0; }
    // The rate this end sets, as a program's serial port does.
    void setBaud(speed_t speed) {
        termios tio{};
        ASSERT_EQ(::tcgetattr(fd_, &tio), 0);
        ::cfsetspeed(&tio, speed);
        ASSERT_EQ(::tcsetattr(fd_, TCSANOW, &tio), 0);
    }
    void write(const void* bytes, size_t n) { ASSERT_EQ(::write(fd_, bytes, n), ssize_t(n)); }

    // Reads until `done()` holds, handing every read to `got(bytes, n)`; false when the time is
    // up first.
    template <class Done, class Got>
    bool readUntil(Done done, Got got, std::chrono::milliseconds timeout) {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + timeout;
        while (!done()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) > 0 && (p.revents & POLLIN)) {
                uint8_t buf[4096];
                const ssize_t n = ::read(fd_, buf, sizeof buf);
                if (n > 0)
                    got(buf, static_cast<size_t>(n));
            }
        }
        return true;
    }

private:
    int fd_ = -1;
};
