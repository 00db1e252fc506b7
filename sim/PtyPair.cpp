/*
 * Opens a pseudo-terminal pair, keeps its master end and offers the slave's path, and places or
 * removes a symbolic link to that path. The master is left non-blocking, so its user has to wait
 * for input and room by polling.
 */
#include "sim/PtyPair.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zc::sim {

PtyPair::~PtyPair() {
    close();
}

bool PtyPair::open() {
    close();
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        error_ = std::string("openpty: ") + std::strerror(errno);
        return false;
    }
    char name[PATH_MAX] = {};
    if (::ttyname_r(slave, name, sizeof name) != 0) {
        error_ = std::string("ttyname: ") + std::strerror(errno);
        ::close(master);
        ::close(slave);
        return false;
    }
    // These settings belong to the terminal, not to this descriptor, so they outlast the close
    // below while the master is open.
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        tio.c_cc[VMIN] = 1;
        tio.c_cc[VTIME] = 0;
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::close(slave);
    const int flags = ::fcntl(master, F_GETFL);
    ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    master_ = master;
    slavePath_ = name;
    error_.clear();
    return true;
}

void PtyPair::close() {
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
    slavePath_.clear();
}

bool makeLink(const std::string& path, const std::string& target, std::string& error) {
    struct stat st {};
    // lstat looks at the link itself, so a link whose target is gone is found and replaced too.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            error = path + " exists and is not a symbolic link";
            return false;
        }
        if (::unlink(path.c_str()) != 0) {
            error = "cannot remove " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    if (::symlink(target.c_str(), path.c_str()) != 0) {
        error = "cannot link " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void removeLink(const std::string& path, const std::string& target) {
    char buf[PATH_MAX] = {};
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    // readlink adds no terminating zero, so the length comes from its result. A link that by now
    // points elsewhere stays.
    if (n >= 0 && std::string(buf, static_cast<size_t>(n)) == target)
        ::unlink(path.c_str());
}

} // namespace zc::sim
