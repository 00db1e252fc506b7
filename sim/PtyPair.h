// A pseudo-terminal for the simulated receiver: the master end stays with the simulator, the
// slave end's path is the "serial port" a program opens. The slave is set to raw mode and then
// closed, so that the master sees a hang-up while no program has the port open.
#pragma once

#include <string>

namespace zc::sim {

class PtyPair {
public:
    PtyPair() = default;
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // Opens a new pair (closing an open one); false with `error()` set when that fails.
    bool open();
    void close();

    int masterFd() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }
    const std::string& error() const { return error_; }

private:
    int master_ = -1;
    std::string slavePath_;
    std::string error_;
};

// Points a symbolic link at `path` to `target`, replacing an existing symbolic link there (but
// nothing else); false with `error` set when that fails.
bool makeLink(const std::string& path, const std::string& target, std::string& error);
// Removes the symbolic link at `path` when it still points to `target`.
void removeLink(const std::string& path, const std::string& target);

} // namespace zc::sim
