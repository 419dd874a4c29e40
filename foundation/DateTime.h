// One instant with the calendar it is read in: UTC or the device's local time zone. Holds the
// instant as milliseconds since 1970-01-01 00:00:00 UTC, clamped to the years 1 to 9999, so a
// local and a UTC date-time of the same instant compare equal by Instant(). Any thread; a plain
// value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace krvo {

enum class DateTimeKind { Utc, Local };

class DateTime {
public:
    static constexpr int64_t MIN_MS = -62135596800000;  // 0001-01-01 00:00:00.000 UTC
    static constexpr int64_t MAX_MS = 253402300799999;  // 9999-12-31 23:59:59.999 UTC

    DateTime() = default;
    DateTime(int64_t utcMs, DateTimeKind kind);

    // The current time (engine::Clock), local or UTC.
    [[nodiscard]] static DateTime Now();
    [[nodiscard]] static DateTime UtcNow();
    // A date-time from calendar fields read in the given kind; month 1-12, day 1-31. Fields out
    // of range roll over as the C library does.
    [[nodiscard]] static DateTime FromFields(DateTimeKind kind, int year, int month, int day,
                                             int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0);

    [[nodiscard]] int64_t Instant() const { return _utcMs; }
    [[nodiscard]] DateTimeKind Kind() const { return _kind; }
    [[nodiscard]] DateTime ToLocalTime() const { return {_utcMs, DateTimeKind::Local}; }
    [[nodiscard]] DateTime ToUniversalTime() const { return {_utcMs, DateTimeKind::Utc}; }

    // Calendar fields in this date-time's own kind.
    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int Hour() const;
    [[nodiscard]] int Minute() const;
    [[nodiscard]] int Second() const;
    [[nodiscard]] int Millisecond() const;

    // The pattern with "yyyy", "MM", "dd", "HH", "mm" and "ss" replaced by the fields with
    // leading zeros ("dd/MM/yyyy", "HH:mm dd/MM/yyyy"); other characters are kept.
    [[nodiscard]] std::string Format(std::string_view pattern) const;

    bool operator==(const DateTime&) const = default;

private:
    struct Fields {
        int year, month, day, hour, minute, second, millisecond;
    };
    [[nodiscard]] Fields Read() const;

    int64_t _utcMs = 0;
    DateTimeKind _kind = DateTimeKind::Utc;
};

}  // namespace krvo
