/*
 * Turns reply text into read-only JSON views and converts members on demand. Parse checks size and
 * depth, builds the tree and puts it on the heap, where the shared root keeps it alive for each
 * view made by Wrap. The getters look a member up with Member, decide what a missing one means,
 * and leave the rest to the static conversions. Those report failure through Fail, which puts the
 * member's name in the error.
 */
#include "backend/QxData.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/Error.h"
#include "platform/engine/Text.h"
#include "platform/net/JsonScan.h"

namespace krvo {
namespace {

[[noreturn]] void Fail(std::string_view name, std::string_view why) {
    throw Error("QxData: member '" + std::string(name) + "' " + std::string(why));
}

// The shortest text that reads back as the same double, such as "0.1" or "2"; it fits in 64 bytes
// for every double, so the error code is not tested.
std::string ShortestDouble(double v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

// Trims spaces, then drops one leading plus because from_chars does not accept it. The number must
// use up the whole text: " +1.5 " gives 1.5, while "1.5x" and "" give none.
std::optional<double> ParseDouble(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at its end.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01, so
    // that date gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// "YYYY-MM-DD[THH:MM[:SS[.fff]]][Z|+hh:mm|-hh:mm]".
std::optional<QxDate> ParseDate(std::string_view s) {
    // Reads exactly len digits at a position. The bounds test comes first, so a success also
    // proves that the text reaches that far.
    auto number = [&](size_t at, size_t len) -> std::optional<int> {
        if (at + len > s.size())
            return std::nullopt;
        int v = 0;
        for (size_t i = at; i < at + len; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return std::nullopt;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    auto y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    // The three reads are tested before s[4] and s[7] are touched; the day's success guarantees at
    // least ten characters.
    if (!y || !mo || !d || s[4] != '-' || s[7] != '-' || *mo < 1 || *mo > 12 || *d < 1 || *d > 31)
        return std::nullopt;
    int h = 0, mi = 0, sec = 0, ms = 0;
    size_t at = 10;
    if (at < s.size() && (s[at] == 'T' || s[at] == ' ')) {
        auto hh = number(at + 1, 2), mm = number(at + 4, 2);
        // As with the date, the minutes must have been read before the colon at s[at + 3] is
        // looked at.
        if (!hh || !mm || s[at + 3] != ':' || *hh > 23 || *mm > 59)
            return std::nullopt;
        h = *hh;
        mi = *mm;
        at += 6;
        if (at < s.size() && s[at] == ':') {
            auto ss = number(at + 1, 2);
            if (!ss || *ss > 59)
                return std::nullopt;
            sec = *ss;
            at += 3;
            if (at < s.size() && s[at] == '.') {
                size_t digits = 0;
                int scale = 100;
                ++at;
                // Fraction digits after the third are passed over without rounding: ".5" gives 500
                // ms and ".1239" gives 123 ms.
                while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
                    if (digits++ < 3) {
                        ms += (s[at] - '0') * scale;
                        scale /= 10;
                    }
                    ++at;
                }
                if (digits == 0)
                    return std::nullopt;
            }
        }
    }
    int offsetMinutes = 0;
    // Text that ends here has no zone and is taken as UTC. Otherwise the zone must be the last
    // thing in the text, even straight after a bare date.
    if (at < s.size()) {
        if (s[at] == 'Z' && at + 1 == s.size()) {
            at += 1;
        } else if ((s[at] == '+' || s[at] == '-') && at + 6 == s.size() && s[at + 3] == ':') {
            auto oh = number(at + 1, 2), om = number(at + 4, 2);
            if (!oh || !om)
                return std::nullopt;
            offsetMinutes = (*oh * 60 + *om) * (s[at] == '-' ? -1 : 1);
            at += 6;
        } else {
            return std::nullopt;
        }
    }
    int64_t days = DaysFromCivil(*y, static_cast<unsigned>(*mo), static_cast<unsigned>(*d));
    // The offset is subtracted to reach UTC: 12:00 with "+02:00" has an offset of 120 minutes and
    // becomes 10:00.
    int64_t total = ((days * 24 + h) * 60 + mi - offsetMinutes) * 60 + sec;
    return QxDate(std::chrono::milliseconds(total * 1000 + ms));
}

}  // namespace

// Day -719162 counted from 1970-01-01; GetDate returns it for a missing member.
const QxDate QxData::MIN_DATE =
    QxDate(std::chrono::milliseconds(DaysFromCivil(1, 1, 1) * 86400000LL));

QxData::QxData(std::shared_ptr<const Json> root, const Json* node)
    : _root(std::move(root)), _node(node) {}

QxData::QxData(Json object) {
    auto root = std::make_shared<const Json>(std::move(object));
    // The address is taken before root is moved from, since get() would return null afterwards;
    // moving the pointer leaves the tree where it is.
    _node = root.get();
    _root = std::move(root);
}

QxData QxData::Parse(std::string_view text) {
    // The limits are tested on the raw text, before any tree is built from it.
    if (auto refusal = platform::JsonScan::Refusal(text, MAX_TEXT_BYTES, MAX_DEPTH))
        throw Error("QxData: the text is refused: " + *refusal);
    // With exceptions off, bad text yields a discarded value, which becomes a krvo::Error. Valid
    // JSON that is not an object, such as "[1]", passes here and throws at the first member
    // lookup.
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded())
        throw Error("QxData: the text is not JSON");
    return QxData(std::move(parsed));
}

const Json& QxData::Node() const {
    if (!_node)
        throw Error("QxData: the wrapper holds nothing");
    return *_node;
}

// The pointer leads into the shared tree. A member holding JSON null still gives a non-null
// pointer, which is how the getters tell null from missing.
const Json* QxData::Member(std::string_view name) const {
    const Json& node = Node();
    if (!node.is_object())
        throw Error("QxData: the wrapped value is not an object");
    auto it = node.find(name);
    return it == node.end() ? nullptr : &*it;
}

// True for a member whose value is JSON null as well.
bool QxData::ContainsKey(std::string_view key) const {
    return Member(key) != nullptr;
}

// Booleans are written with a capital letter, unlike in JSON. Null, arrays and objects have no
// text and throw.
std::string QxData::ToText(const Json& v, std::string_view name) {
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_boolean())
        return v.get<bool>() ? "True" : "False";
    if (v.is_number_integer())
        return v.dump();
    if (v.is_number_float())
        return ShortestDouble(v.get<double>());
    Fail(name, "is not a text value");
}

// Numbers, booleans and numeric strings all convert; fractions are rounded, not refused. The range
// checks rely on min being negative with -min equal to max + 1, as in both integer types used
// here.
int64_t QxData::ToInteger(const Json& v, std::string_view name, int64_t min, int64_t max) {
    double d = 0;
    // Unsigned values go first because is_number_integer() is true for them too, and one above the
    // int64_t maximum would turn negative in the signed read.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(max))
            Fail(name, "is out of range");
        return static_cast<int64_t>(v.get<uint64_t>());
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i < min || i > max)
            Fail(name, "is out of range");
        return i;
    }
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    if (v.is_number_float()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        auto parsed = ParseDouble(v.get_ref<const std::string&>());
        if (!parsed)
            Fail(name, "is not a number");
        d = *parsed;
    } else {
        Fail(name, v.is_null() ? "is null" : "is not a number");
    }
    // ParseDouble accepts texts such as "nan", and a NaN would pass both comparisons below and
    // reach the cast.
    if (!std::isfinite(d))
        Fail(name, "is not finite");
    double r = std::nearbyint(d);  // halves to the even neighbour
    // The upper bound is -min because the int64_t maximum has no exact double and rounds up to
    // 2^63. Casting 2^63 itself would be undefined, so the test excludes it.
    if (r < static_cast<double>(min) || r >= -static_cast<double>(min))
        Fail(name, "is out of range");
    auto i = static_cast<int64_t>(r);
    if (i < min || i > max)
        Fail(name, "is out of range");
    return i;
}

double QxData::ToDouble(const Json& v, std::string_view name) {
    if (v.is_number())
        return v.get<double>();
    if (v.is_boolean())
        return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_string()) {
        if (auto parsed = ParseDouble(v.get_ref<const std::string&>()))
            return *parsed;
    }
    Fail(name, v.is_null() ? "is null" : "is not a number");
}

// Any non-zero number is true, but text must spell true or false in some letter case; the string
// "1" throws.
bool QxData::ToBoolean(const Json& v, std::string_view name) {
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number())
        return v.get<double>() != 0.0;
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true")
            return true;
        if (s == "false")
            return false;
    }
    Fail(name, v.is_null() ? "is null" : "is not a boolean");
}

QxDate QxData::ToDate(const Json& v, std::string_view name) {
    if (v.is_string()) {
        if (auto date = ParseDate(v.get_ref<const std::string&>()))
            return *date;
    }
    Fail(name, v.is_null() ? "is null" : "is not a date");
}

// Missing and null both read as none, so a caller who must tell them apart needs ContainsKey.
std::optional<std::string> QxData::GetString(std::string_view name) const {
    const Json* m = Member(name);
    if (!m || m->is_null())
        return std::nullopt;
    return ToText(*m, name);
}

// A missing member throws here, while GetLong gives 0 for it; null throws in both.
int32_t QxData::GetInt(std::string_view name) const {
    const Json* m = Member(name);
    if (!m)
        Fail(name, "is missing");
    return static_cast<int32_t>(ToInteger(*m, name, std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max()));
}

int64_t QxData::GetLong(std::string_view name) const {
    const Json* m = Member(name);
    if (!m)
        return 0;
    return ToInteger(*m, name, std::numeric_limits<int64_t>::min(),
                     std::numeric_limits<int64_t>::max());
}

// Only a missing member gives 0; null or text that is not a number throws.
double QxData::GetDouble(std::string_view name) const {
    const Json* m = Member(name);
    return m ? ToDouble(*m, name) : 0.0;
}

float QxData::GetFloat(std::string_view name) const {
    const Json* m = Member(name);
    return m ? static_cast<float>(ToDouble(*m, name)) : 0.0f;
}

bool QxData::GetBoolean(std::string_view name) const {
    const Json* m = Member(name);
    return m ? ToBoolean(*m, name) : false;
}

// Only text is accepted as a date; a number or null throws.
QxDate QxData::GetDate(std::string_view name) const {
    const Json* m = Member(name);
    return m ? ToDate(*m, name) : MIN_DATE;
}

namespace {

// Shared by the scalar lists: a missing member throws, null gives none and an empty array gives an
// empty list. One element that fails to convert throws away the whole list.
template <class T, class Convert>
std::optional<std::vector<T>> ListOf(const Json* m, std::string_view name, Convert convert) {
    if (!m)
        Fail(name, "is missing");
    if (m->is_null())
        return std::nullopt;
    if (!m->is_array())
        Fail(name, "is not an array");
    std::vector<T> out;
    out.reserve(m->size());
    for (const auto& element : *m)
        out.push_back(convert(element));
    return out;
}

}  // namespace

std::optional<std::vector<std::string>> QxData::GetStringList(std::string_view name) const {
    return ListOf<std::string>(Member(name), name, [&](const Json& e) {
        // A null element becomes an empty string; the numeric and boolean lists throw on one.
        return e.is_null() ? std::string() : ToText(e, name);
    });
}

std::optional<std::vector<float>> QxData::GetFloatList(std::string_view name) const {
    return ListOf<float>(Member(name), name,
                         [&](const Json& e) { return static_cast<float>(ToDouble(e, name)); });
}

std::optional<std::vector<double>> QxData::GetDoubleList(std::string_view name) const {
    return ListOf<double>(Member(name), name, [&](const Json& e) { return ToDouble(e, name); });
}

std::optional<std::vector<bool>> QxData::GetBooleanList(std::string_view name) const {
    return ListOf<bool>(Member(name), name, [&](const Json& e) { return ToBoolean(e, name); });
}

std::optional<std::vector<int32_t>> QxData::GetIntList(std::string_view name) const {
    return ListOf<int32_t>(Member(name), name, [&](const Json& e) {
        return static_cast<int32_t>(ToInteger(e, name, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
    });
}

std::optional<std::vector<int64_t>> QxData::GetLongList(std::string_view name) const {
    return ListOf<int64_t>(Member(name), name, [&](const Json& e) {
        return ToInteger(e, name, std::numeric_limits<int64_t>::min(),
                         std::numeric_limits<int64_t>::max());
    });
}

// A missing member gives a view over nothing, so the error comes later, when that view is read;
// null throws at once.
QxData QxData::GetQxData(std::string_view name) const {
    const Json* m = Member(name);
    if (!m)
        return QxData();
    if (!m->is_object())
        Fail(name, m->is_null() ? "is null" : "is not an object");
    return Wrap(m);
}

// Stricter than GetQxData: the list must be present, and every element must be an object.
std::vector<QxData> QxData::GetQxDataList(std::string_view name) const {
    const Json* m = Member(name);
    if (!m)
        Fail(name, "is missing");
    if (!m->is_array())
        Fail(name, m->is_null() ? "is null" : "is not an array");
    std::vector<QxData> out;
    out.reserve(m->size());
    for (const auto& element : *m) {
        if (!element.is_object())
            Fail(name, "holds an element that is not an object");
        // Each element view holds the root too, so it stays valid after this view is gone.
        out.push_back(Wrap(&element));
    }
    return out;
}

// The replace handler swaps invalid UTF-8 for a substitute character, where the default handler
// would throw.
std::string QxData::JSON() const {
    return Node().dump(2, ' ', false, Json::error_handler_t::replace);
}

// Reads _node directly instead of through Node(), so logging an empty view does not throw.
std::string QxData::LogText(size_t limit) const {
    if (!_node)
        return "(nothing)";
    return engine::text::Left(_node->dump(-1, ' ', false, Json::error_handler_t::replace), limit);
}

}  // namespace krvo
