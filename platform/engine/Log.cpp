#include "platform/engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// One lock for the stderr line and every capture, so a capture never misses or tears a line.
std::mutex& LogLock() {
    static std::mutex lock;
    return lock;
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

std::atomic<bool> echo{true};

const char* Prefix(LogLevel level) {
    switch (level) {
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

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    std::string line = Prefix(level);
    line.append(text);
    line.push_back('\n');
    std::lock_guard guard(LogLock());
    if (echo.load()) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    for (LogCapture* capture : Captures()) {
        capture->Record(level, text);
    }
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

void LogCapture::Record(LogLevel level, std::string_view text) {
    _entries.push_back(LogEntry{level, std::string(text)});
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard guard(LogLock());
    return _entries;
}

bool LogCapture::Contains(std::string_view substring) const {
    return Count(substring) > 0;
}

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
