// A program the test starts: its standard output and error come back on one pipe, read line by
// line into Lines(); a copy goes to a log file for a failing run. The destructor stops a
// process still running (SIGTERM, then waits); a test that dies takes its children with it. ReadAll
// waits on several children's pipes at once, bounded by a deadline. Test thread only.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace endtoend {

using Deadline = std::chrono::steady_clock::time_point;

inline Deadline In(std::chrono::seconds seconds) {
    return std::chrono::steady_clock::now() + seconds;
}

class ChildProcess {
public:
    ChildProcess(const std::string& name, const std::filesystem::path& program,
                 const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const std::filesystem::path& workDir, const std::filesystem::path& logFile)
        : _name(name), _log(logFile) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe for " + name);
        }
        std::vector<std::string> argText{program.string()};
        argText.insert(argText.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argText) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        // The child's own settings first: the first of a name is the one read.
        std::vector<std::string> envText = env;
        for (char** e = environ; *e != nullptr; ++e) {
            envText.emplace_back(*e);
        }
        std::vector<char*> envp;
        for (std::string& e : envText) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
        _pid = fork();
        if (_pid == 0) {
            // The child ends with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (dup2(devNull, 0) < 0 || dup2(fds[1], 1) < 0 || dup2(fds[1], 2) < 0 ||
                chdir(workDir.c_str()) != 0) {
                _exit(127);
            }
            execve(program.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        close(devNull);
        close(fds[1]);
        if (_pid < 0) {
            close(fds[0]);
            throw std::runtime_error(name + " does not start: " + program.string());
        }
        _fd = fds[0];
        fcntl(_fd, F_SETFL, O_NONBLOCK);
    }
    ~ChildProcess() {
        if (_fd >= 0) {
            close(_fd);
        }
        if (!_status) {
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] const std::vector<std::string>& Lines() const { return _lines; }
    // The exit status once the output has ended and the process was reaped.
    [[nodiscard]] const std::optional<int>& ExitStatus() const { return _status; }
    [[nodiscard]] bool Ended() const { return _fd < 0; }
    [[nodiscard]] const std::filesystem::path& LogFile() const { return _log; }

    // Lines holding the text.
    [[nodiscard]] std::vector<std::string> Matching(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : _lines) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }
    [[nodiscard]] bool Has(const std::string& text) const { return !Matching(text).empty(); }

    void Stop(int signal = SIGTERM) {
        if (!_status) {
            kill(_pid, signal);
        }
    }

    // Reads what the pipes hold, waiting on all of them, until done() holds or the deadline
    // passes; true when done() held.
    static bool ReadAll(const std::vector<ChildProcess*>& children,
                        const std::function<bool()>& done, Deadline deadline) {
        while (!done()) {
            std::vector<pollfd> fds;
            std::vector<ChildProcess*> open;
            for (ChildProcess* child : children) {
                if (!child->Ended()) {
                    fds.push_back({child->_fd, POLLIN, 0});
                    open.push_back(child);
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || fds.empty()) {
                return done();
            }
            if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 &&
                errno != EINTR) {
                return done();
            }
            for (size_t i = 0; i < fds.size(); ++i) {
                if (fds[i].revents != 0) {
                    open[i]->ReadSome();
                }
            }
        }
        return true;
    }

private:
    void ReadSome() {
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(_fd, buffer, sizeof buffer);
            if (got > 0) {
                _partial.append(buffer, static_cast<size_t>(got));
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
                break;
            }
            // The end of the output: the process has ended (or closed both streams).
            close(_fd);
            _fd = -1;
            int status = 0;
            waitpid(_pid, &status, 0);
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            if (!_partial.empty()) {
                _partial.push_back('\n');
            }
            break;
        }
        std::ofstream log(_log, std::ios::app);
        for (size_t end = _partial.find('\n'); end != std::string::npos;
             end = _partial.find('\n')) {
            _lines.push_back(_partial.substr(0, end));
            log << _lines.back() << '\n';
            _partial.erase(0, end + 1);
        }
    }

    std::string _name;
    std::filesystem::path _log;
    pid_t _pid = -1;
    int _fd = -1;
    std::string _partial;
    std::vector<std::string> _lines;
    std::optional<int> _status;
};

}  // namespace endtoend
