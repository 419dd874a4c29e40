/*
 * Starts xdg-open as a child process for a web address and returns without waiting for it. True
 * therefore means that the process started, not that a page opened.
 */
#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine/Log.h"

extern char** environ;

namespace platform {
namespace {

bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

bool XdgUrlOpener::Open(const std::string& url) {
    // The argument reaches the program as a C string, which would end at an embedded zero byte and
    // pass on a shortened address.
    if (!IsWebAddress(url) || url.find('\0') != std::string::npos) {
        engine::Log::Warning("[UrlOpener] refused an address that is not http or https");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself instead of setting errno, hence
    // strerror(failed) below.
    const int failed = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0) {
        engine::Log::Error(std::string("[UrlOpener] xdg-open could not start: ") +
                           std::strerror(failed));
        return false;
    }
    // Reaped off the main thread, so the opener never leaves a zombie and never blocks.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace platform
