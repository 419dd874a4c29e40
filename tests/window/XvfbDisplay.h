// A private X display for the window tests: starts Xvfb on a display number it picks itself,
// waits until it accepts connections, points DISPLAY at it, and stops it at the end. CI has no
// display of its own; a machine without Xvfb skips the tests that need one.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace windowtest {

class XvfbDisplay {
public:
    XvfbDisplay() {
        KeepX11Loaded();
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
        // The server picks a free display number itself and writes it once it accepts
        // connections; parallel test processes never race for a number.
        int fds[2];
        if (pipe(fds) != 0) {
            _why = "no pipe for Xvfb";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {program.c_str(), "-displayfd", fd.c_str(), "-screen",  "0",
                              "1280x720x24",   "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr,
                                        const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            _why = "Xvfb does not start";
            return;
        }
        // Read until the newline; a server that dies closes the pipe and ends the read.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            Stop(pid);
            _why = "Xvfb did not start a display";
            return;
        }
        _pid = pid;
        _display = ":" + number;
        setenv("DISPLAY", _display.c_str(), 1);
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
    // SDL loads the X11 libraries itself and unloads them on quit; what they keep for the
    // process then shows as a leak from an unknown module, which no suppression can name.
    // Kept loaded, the leak checker sees their names (scripts/lsan.supp lists them).
    static void KeepX11Loaded() {
        for (const char* library :
             {"libX11.so.6", "libxcb.so.1", "libXext.so.6", "libXcursor.so.1", "libXi.so.6",
              "libXrandr.so.2", "libXss.so.1", "libXfixes.so.3", "libxkbcommon.so.0",
              "libXrender.so.1", "libdbus-1.so.3", "libGL.so.1", "libGLX_mesa.so.0",
              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            (void)dlopen(library, RTLD_LAZY | RTLD_NODELETE);
        }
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
