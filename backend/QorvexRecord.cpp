/*
 * Finds members by name and words the errors for the record reader. A read looks up its fields
 * with FindMember and links a Path on the stack as it descends; on a bad value, Fail spells that
 * chain out and throws.
 */
#include "backend/QorvexRecord.h"

namespace krvo::record {
namespace {

// Folds ASCII letters only, whatever the locale; other bytes, such as those of accented UTF-8
// letters, must match exactly.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

const char* KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "another kind";
    }
}

}  // namespace

const Json* FindMember(const Json& object, std::string_view name) {
    // The first loose match is only a fallback, as an exact one may follow: in
    // {"Level":1,"level":2}, "level" gives 2 and "LEVEL" gives 1.
    const Json* loose = nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key == name)
            return &it.value();
        if (!loose && SameIgnoringCase(key, name))
            loose = &it.value();
    }
    return loose;
}

// Recurses to the top first, so the outermost name leads; an index joins without a dot, as in
// a[2].b.
std::string Path::Text() const {
    std::string head = parent ? parent->Text() : std::string();
    if (isIndex)
        return head + "[" + std::to_string(index) + "]";
    if (head.empty())
        return std::string(name);
    return name.empty() ? head : head + "." + std::string(name);
}

void Fail(const Path& path, std::string_view expected, const Json& got) {
    std::string where = path.Text();
    // A number shows its value, which explains a range error such as 3000000000 for an int32_t;
    // other kinds show no content.
    std::string text = got.is_number() ? got.dump() : KindName(got);
    throw Error((where.empty() ? std::string("record") : where) + ": expected " +
                std::string(expected) + ", got " + text);
}

}  // namespace krvo::record
