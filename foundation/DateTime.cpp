/*
 * Stores one clamped UTC instant and works out calendar fields on demand. FromFields turns fields
 * into an instant through the engine clock; Read goes the other way, and both choose the UTC or
 * local conversion by the kind. The getters and Format all go through Read. Nothing is cached, so
 * each getter repeats the conversion, while Format converts once.
 */
#include "foundation/DateTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/engine/Clock.h"

namespace krvo {

namespace {

// Rounds towards minus infinity for a positive divisor, where C++ division rounds towards zero: -1
// / 1000 is 0, but this gives -1.
int64_t FloorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

DateTime::DateTime(int64_t utcMs, DateTimeKind kind)
    : _utcMs(std::clamp(utcMs, MIN_MS, MAX_MS)), _kind(kind) {}

DateTime DateTime::Now() {
    return {engine::Clock::NowUtcMs(), DateTimeKind::Local};
}

DateTime DateTime::UtcNow() {
    return {engine::Clock::NowUtcMs(), DateTimeKind::Utc};
}

DateTime DateTime::FromFields(DateTimeKind kind, int year, int month, int day, int hour, int minute,
                              int second, int millisecond) {
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so both are shifted here and shifted back
    // in Read.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value lets the C library work out whether daylight saving time applies at that
    // date.
    fields.tm_isdst = -1;
    int64_t wholeMs = kind == DateTimeKind::Utc ? engine::Clock::FromUtc(fields)
                                                : engine::Clock::FromLocal(fields);
    // std::tm has no milliseconds, so they are added to the finished instant; 1000 or more simply
    // carry into the seconds.
    return {wholeMs + millisecond, kind};
}

DateTime::Fields DateTime::Read() const {
    // Flooring keeps the milliseconds within 0 to 999 before 1970 too: for -1 the whole second is
    // -1000 and the rest is 999.
    int64_t wholeSecondsMs = FloorDiv(_utcMs, 1000) * 1000;
    std::tm tm = _kind == DateTimeKind::Utc ? engine::Clock::ToUtc(wholeSecondsMs)
                                            : engine::Clock::ToLocal(wholeSecondsMs);
    return {tm.tm_year + 1900,
            tm.tm_mon + 1,
            tm.tm_mday,
            tm.tm_hour,
            tm.tm_min,
            tm.tm_sec,
            static_cast<int>(_utcMs - wholeSecondsMs)};
}

int DateTime::Year() const {
    return Read().year;
}
int DateTime::Month() const {
    return Read().month;
}
int DateTime::Day() const {
    return Read().day;
}
int DateTime::Hour() const {
    return Read().hour;
}
int DateTime::Minute() const {
    return Read().minute;
}
int DateTime::Second() const {
    return Read().second;
}
int DateTime::Millisecond() const {
    return Read().millisecond;
}

std::string DateTime::Format(std::string_view pattern) const {
    Fields f = Read();
    std::string out;
    auto two = [&out](int value) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d", value);
        out += buffer;
    };
    // Each branch moves i past what it used. Case matters, "MM" being the month and "mm" the
    // minute, and a single "d" or "M" is copied as it stands.
    for (size_t i = 0; i < pattern.size();) {
        std::string_view rest = pattern.substr(i);
        if (rest.starts_with("yyyy")) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%04d", f.year);
            out += buffer;
            i += 4;
        } else if (rest.starts_with("MM")) {
            two(f.month);
            i += 2;
        } else if (rest.starts_with("dd")) {
            two(f.day);
            i += 2;
        } else if (rest.starts_with("HH")) {
            two(f.hour);
            i += 2;
        } else if (rest.starts_with("mm")) {
            two(f.minute);
            i += 2;
        } else if (rest.starts_with("ss")) {
            two(f.second);
            i += 2;
        } else {
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

}  // namespace krvo
