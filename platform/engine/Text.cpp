/*
 * Works on UTF-8 text through two primitives: DecodeAt reads one code point and reports how many
 * bytes it took, and AppendUtf8 writes one back. Counting, cutting, trimming and conversion step
 * through the text by the decoded length, so they agree on where a character begins, even in
 * malformed input. The ASCII case functions, Split and ReplaceAll work directly on bytes. Apart
 * from a locale handle that ToUpper makes once, no state is kept between calls.
 */
#include "platform/engine/Text.h"

#include <locale.h>
#include <wctype.h>
#include <clocale>
#include <cwctype>

#include "platform/engine/Error.h"

namespace engine::text {
namespace {

struct Decoded {
    char32_t codePoint;  // REPLACEMENT when the sequence is malformed
    size_t length;       // bytes consumed, at least 1
    bool valid;
};

// Decodes the code point at pos. Rejects overlong forms, surrogates, values past U+10FFFF and
// cut sequences; a malformed start consumes a single byte so that decoding always advances.
Decoded DecodeAt(std::string_view text, size_t pos) {
    // The cast matters where char is signed: a byte such as 0xC3 would otherwise be negative and
    // pass the ASCII test below.
    const auto byte = [&](size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms, so
    // none of them is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return {REPLACEMENT, 1, false};
    }
    // Checked before the loop, which would otherwise read past the end of a cut sequence.
    if (pos + length > text.size()) {
        return {REPLACEMENT, 1, false};
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            return {REPLACEMENT, 1, false};
        }
        // Each continuation byte adds six bits. For C3 A9 the lead gives 3, then (3 << 6) | 0x29
        // is 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule out every bad value: E0 80 80 decodes to 0, below the
    // minimum of 0x800 for three bytes, and ED A0 80 gives the surrogate 0xD800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {REPLACEMENT, 1, false};
    }
    return {value, length, true};
}

// Byte offset of code point index cp (text.size() when the text is shorter).
size_t OffsetOf(std::string_view text, size_t cp) {
    size_t pos = 0;
    // Stops at whichever comes first, the count or the end, so a count of npos yields text.size().
    while (cp > 0 && pos < text.size()) {
        pos += DecodeAt(text, pos).length;
        --cp;
    }
    return pos;
}

// Inverse of DecodeAt for valid code points. The replacement is made before the length is chosen,
// so a bad value is written as the three bytes of U+FFFD. For 0xE9 the two-byte branch writes 0xC0
// | 3 and 0x80 | 0x29, which is C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = REPLACEMENT;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

bool IsWhiteSpace(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        if (!d.valid) {
            return false;
        }
        pos += d.length;
    }
    return true;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += DecodeAt(text, pos).length) {
        ++count;
    }
    return count;
}

std::string Left(std::string_view text, size_t codePoints) {
    return std::string(text.substr(0, OffsetOf(text, codePoints)));
}

std::string Substr(std::string_view text, size_t startCp, size_t countCp) {
    const size_t begin = OffsetOf(text, startCp);
    // The second offset is measured from the start of rest, so countCp counts from startCp. A
    // start past the end leaves rest empty.
    const std::string_view rest = text.substr(begin);
    return std::string(rest.substr(0, OffsetOf(rest, countCp)));
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string out;
    // Enough for any input, since each code point consumes at least one byte.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        out.push_back(d.codePoint);
        pos += d.length;
    }
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    // Only a lower bound: code points outside ASCII take two to four bytes, so the string may
    // still grow.
    out.reserve(text.size());
    for (char32_t cp : text) {
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Trim(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        const Decoded d = DecodeAt(text, begin);
        // A malformed byte is not white space, so it ends the trimming and stays in the result.
        if (!d.valid || !IsWhiteSpace(d.codePoint)) {
            break;
        }
        begin += d.length;
    }
    // Scan forward to find where the trailing run of white space starts.
    size_t end = begin;
    // Moves end past each character that is kept, so inner spaces survive. For " a b " begin is 1,
    // end becomes 2 after a and 4 after b, and the result is "a b". Text of white space only
    // leaves end equal to begin, giving an empty string.
    for (size_t pos = begin; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        pos += d.length;
        if (!d.valid || !IsWhiteSpace(d.codePoint)) {
            end = pos;
        }
    }
    return std::string(text.substr(begin, end - begin));
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Bytes of multi-byte sequences are outside this range, so characters beyond ASCII pass
        // through unchanged.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::string ToUpper(std::string_view text) {
    // Made once and kept: the C library's case tables for all of Unicode, whatever the
    // process's own locale is.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (utf8 == static_cast<locale_t>(0)) {
        return ToUpperAscii(text);
    }
    std::u32string codePoints = ToUtf32(text);
    for (char32_t& c : codePoints) {
        // Maps one code point to one code point, so the count stays the same although the UTF-8
        // byte length may change.
        c = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), utf8));
    }
    return ToUtf8(codePoints);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // After a trailing separator start equals text.size(), for which substr is still valid
            // and gives the last, empty piece.
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would match at start each time without moving it, and the loop would not
    // end.
    if (from.empty()) {
        throw Error("ReplaceAll: the text to replace is empty");
    }
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (true) {
        const size_t at = text.find(from, start);
        if (at == std::string_view::npos) {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, at - start));
        out.append(to);
        // Continues after the match in the source text, so inserted text is not searched.
        // Replacing "aa" by "b" in "aaa" matches at 0, resumes at 2 and gives "ba".
        start = at + from.size();
    }
}

}  // namespace engine::text
