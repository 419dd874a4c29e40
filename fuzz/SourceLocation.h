// clang 14 lacks the builtin that libstdc++'s std::source_location is made of, so its header
// declares nothing there. The fuzz build, which must use clang for libFuzzer, includes this
// first: the same class from the older builtins, only when the library has none.
#pragma once
#include <source_location>

#if !defined(__cpp_lib_source_location)
namespace std {
struct source_location {
    static constexpr source_location current(const char* file = __builtin_FILE(),
                                             const char* function = __builtin_FUNCTION(),
                                             unsigned line = __builtin_LINE(),
                                             unsigned column = __builtin_COLUMN()) noexcept {
        source_location location;
        location._file = file;
        location._function = function;
        location._line = line;
        location._column = column;
        return location;
    }
    constexpr source_location() noexcept = default;
    [[nodiscard]] constexpr unsigned line() const noexcept { return _line; }
    [[nodiscard]] constexpr unsigned column() const noexcept { return _column; }
    [[nodiscard]] constexpr const char* file_name() const noexcept { return _file; }
    [[nodiscard]] constexpr const char* function_name() const noexcept { return _function; }

private:
    const char* _file = "";
    const char* _function = "";
    unsigned _line = 0;
    unsigned _column = 0;
};
}  // namespace std
#endif
