// The one log of the process: "[D] File.cpp:12 text", "[I] text", "[W] text" and "[E] text"
// lines on stderr. Debug lines are dropped unless the level is lowered (SetLevel, or
// KRVO_LOG_LEVEL=debug|info|warning|error in the environment). Any thread may write; each line
// is written whole. LogCapture records lines for tests.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    std::string_view file = {};  // the writer's file name without its folders
    uint32_t line = 0;
};

class Log {
public:
    using Where = std::source_location;

    static void Debug(std::string_view text, Where where = Where::current());
    static void Info(std::string_view text, Where where = Where::current());
    static void Warning(std::string_view text, Where where = Where::current());
    static void Error(std::string_view text, Where where = Where::current());
    static void Write(LogLevel level, std::string_view text, Where where = Where::current());

    // Builds the text only when the line would be kept: write costly debug text as
    // Log::Debug([&] { return ...; }).
    template <class MakeText>
    requires std::invocable<MakeText&>
    static void Debug(MakeText&& makeText, Where where = Where::current()) {
        if (Enabled(LogLevel::Debug)) {
            Write(LogLevel::Debug, makeText(), where);
        }
    }

    // Lines below the level are neither echoed nor captured. Info unless KRVO_LOG_LEVEL says
    // otherwise.
    static void SetLevel(LogLevel level);
    [[nodiscard]] static LogLevel Level();
    [[nodiscard]] static bool Enabled(LogLevel level) { return level >= Level(); }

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
    void Record(LogEntry entry);

    std::vector<LogEntry> _entries;  // guarded by the log's lock
};

}  // namespace engine
