// A private X display for the window tests: starts Xvfb on a free display number, waits until
// its socket exists, points DISPLAY at it, and stops it at the end. CI has no display of its
// own; a machine without Xvfb skips the tests that need one.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace windowtest {

class XvfbDisplay {
public:
    XvfbDisplay() {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        std::string program;
        for (const char* c : candidates) {
            if (access(c, X_OK) == 0) {
                program = c;
            }
        }
        if (program.empty()) {
            _why = "Xvfb is not installed (scripts/setup installs it)";
            return;
        }
        // A number no other server (or other test process) holds: the lock file is taken
        // by the server itself, so a race ends in the server refusing; then try the next one.
        for (int number = 100 + static_cast<int>(getpid() % 400); number < 1000; ++number) {
            if (std::filesystem::exists(Lock(number)) || std::filesystem::exists(Socket(number))) {
                continue;
            }
            const std::string display = ":" + std::to_string(number);
            const char* argv[] = {program.c_str(), display.c_str(), "-screen", "0",
                                  "1280x720x24",   "-nolisten",     "tcp",     "-noreset",
                                  nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr,
                                            const_cast<char**>(argv), environ);
            posix_spawn_file_actions_destroy(&actions);
            if (spawned != 0) {
                _why = "Xvfb does not start";
                return;
            }
            if (WaitForSocket(pid, number)) {
                _pid = pid;
                _display = display;
                setenv("DISPLAY", display.c_str(), 1);
                return;
            }
            Stop(pid);
        }
        _why = "no free X display number";
    }

    ~XvfbDisplay() {
        if (_pid > 0) {
            Stop(_pid);
        }
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    [[nodiscard]] bool Running() const { return _pid > 0; }
    [[nodiscard]] const std::string& WhyNot() const { return _why; }
    [[nodiscard]] const std::string& Display() const { return _display; }

private:
    static std::string Lock(int n) { return "/tmp/.X" + std::to_string(n) + "-lock"; }
    static std::string Socket(int n) { return "/tmp/.X11-unix/X" + std::to_string(n); }

    // Until the socket is there or the server has exited (it refuses a taken number).
    static bool WaitForSocket(pid_t pid, int number) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (std::filesystem::exists(Socket(number))) {
                return true;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static void Stop(pid_t pid) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    pid_t _pid = -1;
    std::string _display;
    std::string _why;
};

}  // namespace windowtest
