// The one log of the process: "[I] text", "[W] text" and "[E] text" lines on stderr.
// Any thread may write; each line is written whole. LogCapture records lines for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Turns the stderr echo off or on; captures still record every line.
    static void SetEcho(bool echo);
    [[nodiscard]] static bool Echo();
};

// Records every line written while it lives, from any thread. Captures may nest: each one
// sees the lines written during its own lifetime.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogEntry> Entries() const;
    [[nodiscard]] bool Contains(std::string_view substring) const;
    [[nodiscard]] size_t Count(std::string_view substring) const;
    void Clear();

private:
    friend class Log;
    void Record(LogLevel level, std::string_view text);

    std::vector<LogEntry> _entries;  // guarded by the log's lock
};

}  // namespace engine
