/*
 * Each text passes through Write, which drops it below the threshold, formats one line, then under
 * a single lock echoes it to stderr and hands it to every live LogCapture. The threshold and the
 * echo switch are atomics, so they are read without that lock. Captures register themselves on
 * construction and leave on destruction under the same lock, so the list can't change while a line
 * is being handed out.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {
namespace {

// One lock for the stderr line and every capture, so a capture never misses or tears a line.
std::mutex& LogLock() {
    static std::mutex lock;
    return lock;
}

// Holds plain pointers and owns none of them; touch it only with LogLock held.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

std::atomic<bool> echo{true};

std::optional<LogLevel> ParseLevel(std::string_view name) {
    if (name == "debug") {
        return LogLevel::Debug;
    }
    if (name == "info") {
        return LogLevel::Info;
    }
    if (name == "warning") {
        return LogLevel::Warning;
    }
    if (name == "error") {
        return LogLevel::Error;
    }
    return std::nullopt;
}

// Read once, on first use, so the environment decides before anything is written.
std::atomic<LogLevel>& Threshold() {
    static std::atomic<LogLevel> threshold = [] {
        const char* name = std::getenv("KRVO_LOG_LEVEL");
        if (name == nullptr || *name == '\0') {
            return LogLevel::Info;
        }
        if (std::optional<LogLevel> level = ParseLevel(name)) {
            return *level;
        }
        // Goes straight to stderr: Log::Warning would call Threshold again while its static is
        // still being initialised.
        std::fprintf(stderr, "[W] KRVO_LOG_LEVEL=%s is not debug, info, warning or error\n", name);
        return LogLevel::Info;
    }();
    return threshold;
}

// The result is a view into `path`, cut after the last '/': "platform/engine/Log.cpp" gives
// "Log.cpp", and a path without a slash comes back whole.
std::string_view FileName(const char* path) {
    std::string_view file(path);
    const size_t slash = file.find_last_of('/');
    return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[D] ";
        case LogLevel::Info:
            return "[I] ";
        case LogLevel::Warning:
            return "[W] ";
        case LogLevel::Error:
            return "[E] ";
    }
    return "[?] ";
}

}  // namespace

void Log::Debug(std::string_view text, Where where) {
    Write(LogLevel::Debug, text, where);
}
void Log::Info(std::string_view text, Where where) {
    Write(LogLevel::Info, text, where);
}
void Log::Warning(std::string_view text, Where where) {
    Write(LogLevel::Warning, text, where);
}
void Log::Error(std::string_view text, Where where) {
    Write(LogLevel::Error, text, where);
}

void Log::Write(LogLevel level, std::string_view text, Where where) {
    if (!Enabled(level)) {
        return;
    }
    const std::string_view file = FileName(where.file_name());
    std::string line = Prefix(level);
    if (level == LogLevel::Debug) {
        line.append(file);
        line.push_back(':');
        line.append(std::to_string(where.line()));
        line.push_back(' ');
    }
    line.append(text);
    line.push_back('\n');
    // The line is built before the lock is taken, which keeps formatting out of the time other
    // writers wait.
    std::lock_guard guard(LogLock());
    if (echo.load()) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    for (LogCapture* capture : Captures()) {
        // The text is copied because the caller's view may end with the call; the file name stays
        // a view, since source_location names have static storage.
        capture->Record(LogEntry{level, std::string(text), file, where.line()});
    }
}

void Log::SetLevel(LogLevel level) {
    Threshold().store(level);
}
LogLevel Log::Level() {
    return Threshold().load();
}

void Log::SetEcho(bool value) {
    echo.store(value);
}
bool Log::Echo() {
    return echo.load();
}

LogCapture::LogCapture() {
    std::lock_guard guard(LogLock());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard guard(LogLock());
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Takes no lock because Write already holds it; the mutex isn't recursive, so locking here would
// deadlock.
void LogCapture::Record(LogEntry entry) {
    _entries.push_back(std::move(entry));
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on logging.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard guard(LogLock());
    return _entries;
}

bool LogCapture::Contains(std::string_view substring) const {
    return Count(substring) > 0;
}

// Counts entries, not occurrences: "a b a" adds one for "a". An empty substring matches every
// entry.
size_t LogCapture::Count(std::string_view substring) const {
    std::lock_guard guard(LogLock());
    return static_cast<size_t>(std::count_if(
        _entries.begin(), _entries.end(),
        [&](const LogEntry& entry) { return entry.text.find(substring) != std::string::npos; }));
}

void LogCapture::Clear() {
    std::lock_guard guard(LogLock());
    _entries.clear();
}

}  // namespace engine
