/*
 * Parses a text in one forward pass, building the value in place. The parser holds a view of the
 * text and a position that its methods move on; each returns false, or null, at the first fault,
 * and that ends the whole read. Nesting is tracked in a list of open containers, while scalars,
 * keys and numbers have methods of their own. The public functions wrap this: the longer one deals
 * with the byte order mark and clears the results on failure, and the shorter one adds the refusal
 * of repeated keys.
 */
#include "profile/JsonReader.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/DecimalText.h"
#include "profile/JsonWriter.h"

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of a hex digit in either case, or -1, which hex4() takes as a fault.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Picks the shortest form by range, six bits to each continuation byte. U+20AC, for example, takes
// the third branch and becomes E2 82 AC. Surrogates must be dealt with by the caller, since they
// would be encoded here like other code points.
void appendUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// The state of one read. `s` can become shorter on the way, so the end is found through more() or
// s.size() and not from the caller's text. peek() does not check the end; more() has to be true
// first.
struct Parser {
    std::string_view s;
    std::size_t pos = 0;
    std::string& twice;

    bool more() const { return pos < s.size(); }
    char peek() const { return s[pos]; }
    /// Skips to where the next token starts. A NUL byte there ends the text (the rule
    /// files have always been read by: what follows it is not looked at).
    void skipSpace() {
        while (more() && isSpace(peek())) ++pos;
        // Cutting the view here makes more() false from now on, so the end checks need no case for
        // the NUL.
        if (more() && peek() == '\0') s = s.substr(0, pos);
    }
    bool take(char c) {
        skipSpace();
        if (!more() || peek() != c) return false;
        ++pos;
        return true;
    }

    // On a bad digit `pos` has already moved past it. That does not matter, because a failure is
    // never retried.
    bool hex4(std::uint32_t& cp) {
        if (s.size() - pos < 4) return false;
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(s[pos++]);
            if (h < 0) return false;
            cp = cp * 16 + static_cast<std::uint32_t>(h);
        }
        return true;
    }

    /// A string, its opening quote at pos.
    bool text(std::string& out) {
        ++pos;
        for (;;) {
            // Plain ASCII is gathered into a run and appended at once; the run may be empty when
            // two special characters follow each other.
            const std::size_t run = pos;
            while (more()) {
                const auto c = static_cast<unsigned char>(peek());
                if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
                ++pos;
            }
            out.append(s.data() + run, pos - run);
            if (!more()) return false;
            const auto c = static_cast<unsigned char>(peek());
            if (c == '"') {
                ++pos;
                return true;
            }
            // A NUL inside a string lands here and is a fault; it ends the text only between
            // tokens.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                bool complete = false;
                // The sequence is checked and copied whole, so `pos` never stops in the middle of
                // a character.
                const std::size_t n = Json::utf8Sequence(s, pos, complete);
                if (!complete) return false;
                out.append(s.data() + pos, n);
                pos += n;
                continue;
            }
            // Steps over the backslash; one that is the text's last byte has nothing to escape.
            if (++pos == s.size()) return false;
            switch (s[pos++]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!hex4(cp)) return false;
                if (cp >= 0xd800 && cp <= 0xdbff) {
                    std::uint32_t low = 0;
                    if (s.size() - pos < 2 || s[pos] != '\\' || s[pos + 1] != 'u') return false;
                    pos += 2;
                    if (!hex4(low) || low < 0xdc00 || low > 0xdfff) return false;
                    cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
                } else if (cp >= 0xdc00 && cp <= 0xdfff) {
                    return false;
                }
                appendUtf8(cp, out);
                break;
            }
            default:
                return false;
            }
        }
    }

    bool digits() {
        const std::size_t from = pos;
        while (more() && peek() >= '0' && peek() <= '9') ++pos;
        // At least one digit is required, which refuses "-", "1." and "1e".
        return pos > from;
    }

    bool number(Json& out) {
        const std::size_t from = pos;
        const bool negative = peek() == '-';
        if (negative) ++pos;
        if (!more()) return false;
        // A leading zero stands alone. In "01" the number ends after the 0, and run() then refuses
        // the 1 because it is neither a comma nor a closing bracket.
        if (peek() == '0')
            ++pos;
        else if (!digits())
            return false;
        bool whole = true;
        if (more() && peek() == '.') {
            ++pos;
            if (!digits()) return false;
            whole = false;
        }
        if (more() && (peek() == 'e' || peek() == 'E')) {
            ++pos;
            if (more() && (peek() == '+' || peek() == '-')) ++pos;
            if (!digits()) return false;
            whole = false;
        }
        const std::string_view token = s.substr(from, pos - from);
        if (whole) {
            std::uint64_t magnitude = 0;
            bool fits = true;
            for (std::size_t i = negative ? 1 : 0; i < token.size() && fits; ++i) {
                const auto d = static_cast<std::uint64_t>(token[i] - '0');
                // Tests before multiplying whether magnitude * 10 + d still fits.
                // 18446744073709551615 passes with its last digit 5; with a 6 the limit drops to
                // 1844674407370955160, one below the magnitude, and the number is read as a
                // double. The wrapped product is not used, as the loop ends there.
                fits = magnitude <= (UINT64_MAX - d) / 10;
                magnitude = magnitude * 10 + d;
            }
            constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63; // |INT64_MIN|
            if (fits && !negative) {
                out = Json(magnitude);
                return true;
            }
            if (fits && magnitude <= kMostNegative) {
                // 2^63 has no positive int64 counterpart to negate, so that one value is given
                // directly. "-0" comes out as Integer 0 and loses its sign.
                out = Json(magnitude == kMostNegative ? INT64_MIN : -static_cast<std::int64_t>(magnitude));
                return true;
            }
        }
        // Beyond 64 bits, or with a fraction or exponent: the nearest double.
        double d = 0.0;
        if (!host::parseDecimal(token, d) || !std::isfinite(d)) return false;
        out = Json(d);
        return true;
    }

    bool word(std::string_view w) {
        // substr() stops at the end of the text, so a word cut short compares unequal. What
        // follows the word is left to run(), which refuses the x of "truex".
        if (s.substr(pos, w.size()) != w) return false;
        pos += w.size();
        return true;
    }

    /// A value that is not an array or object.
    bool scalar(Json& out) {
        switch (peek()) {
        case '"':
            // Made a Text first so that the characters are read straight into the value's own
            // string.
            out = Json(std::string());
            return text(out.text);
        case 't':
            out = Json(true);
            return word("true");
        case 'f':
            out = Json(false);
            return word("false");
        case 'n':
            out = Json();
            return word("null");
        default:
            if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return number(out);
            return false;
        }
    }

    /// Where the next member of `object` goes: reads its key and the colon.
    Json* member(Json& object) {
        skipSpace();
        if (!more() || peek() != '"') return nullptr;
        std::string key;
        if (!text(key) || !take(':')) return nullptr;
        bool existed = false;
        // The slot's address stays good while its value is read, because the object gets no
        // further member until that value is complete.
        Json& slot = object.member(key, existed);
        if (existed) {
            if (twice.empty()) twice = key;
            slot = Json(); // the last one given counts
        }
        return &slot;
    }

    // Each pass of the outer loop reads one value into `next`. In [1,{"a":2}] the array opens and
    // `next` is its first element; after the 1, the comma adds a second element, which becomes the
    // object, and `next` moves to member "a". After the 2, the inner loop closes the object and
    // then the array, and the text must end.
    bool run(Json& root) {
        // The arrays and objects open around the value being read, outermost first. A
        // container's elements do not move while one of them is open: nothing is added to
        // it until that one closes.
        std::vector<Json*> open;
        Json* next = &root;
        for (;;) {
            skipSpace();
            if (!more()) return false;
            const char c = peek();
            bool closed = true; // the value just read is complete
            if (c == '[' || c == '{') {
                ++pos;
                *next = c == '[' ? Json::array() : Json::object();
                skipSpace();
                if (more() && peek() == (c == '[' ? ']' : '}')) {
                    ++pos;
                } else {
                    open.push_back(next);
                    // The first element or member is made before its value is read. The empty
                    // containers were handled above, so a value has to follow.
                    next = c == '[' ? &next->items.emplace_back() : member(*next);
                    if (!next) return false;
                    closed = false;
                }
            } else if (!scalar(*next)) {
                return false;
            }
            // After a complete value: a comma, or the end of the containers it closes.
            while (closed) {
                skipSpace();
                // The root value is complete, so only the end of the text may follow.
                if (open.empty()) return !more();
                Json& top = *open.back();
                if (!more()) return false;
                const char after = s[pos++];
                if (after == ',') {
                    // The comma commits to another element. In "[1,]" the next pass finds the
                    // bracket where a value must be and fails; in an object, member() fails for
                    // want of a quote.
                    next = top.isArray() ? &top.items.emplace_back() : member(top);
                    if (!next) return false;
                    closed = false;
                } else if (after == (top.isArray() ? ']' : '}')) {
                    // `closed` stays true: the container that just ended is itself a complete
                    // value in the one around it.
                    open.pop_back();
                } else {
                    return false;
                }
            }
        }
    }
};

} // namespace

bool JsonReader::read(std::string_view text, Json& out, std::string& error, std::string& twice) {
    twice.clear();
    out = Json();
    Parser p{text, 0, twice};
    // A byte order mark is skipped; a first byte of one must be the whole of it.
    const bool marked = !text.empty() && static_cast<unsigned char>(text[0]) == 0xef;
    // Past the end for a text of one or two bytes, but the comparison below then fails first and
    // run() is not called.
    if (marked) p.pos = 3;
    if ((marked && text.substr(0, 3) != "\xEF\xBB\xBF") || !p.run(out)) {
        // A failed read leaves a null value, not the part built so far.
        out = Json();
        twice.clear();
        error = "not valid JSON";
        return false;
    }
    return true;
}

bool JsonReader::read(std::string_view text, Json& out, std::string& error) {
    std::string twice;
    // The whole text is parsed before a repeated key is considered, so a syntax fault anywhere in
    // it is the one reported.
    if (!read(text, out, error, twice)) return false;
    if (!twice.empty()) {
        out = Json();
        error = "the key " + JsonWriter::quoted(twice) + " appears twice in one object";
        return false;
    }
    return true;
}
