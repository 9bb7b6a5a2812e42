/*
 * Builds, searches, compares and destroys JSON values. An object is two parallel vectors, and the
 * lookups binary-search the sorted keys and use the position found as the index into the values.
 * Changes to an object made through these methods go through member(), which keeps both vectors in
 * step. The UTF-8 check at the end stands apart from the values and serves code that scans raw
 * text.
 */
#include "profile/Json.h"

#include <algorithm>
#include <cstring>

Json::~Json() {
    // Children are moved onto a list of their own before they die, so none dies holding
    // children: however deep the value, no destructor calls another more than once deep.
    if (items.empty()) return;
    std::vector<Json> pending = std::move(items);
    while (!pending.empty()) {
        Json last = std::move(pending.back());
        pending.pop_back();
        for (Json& child : last.items)
            if (!child.items.empty()) pending.push_back(std::move(child));
        // What is left here are leaves and emptied shells, whose destructors return at once;
        // `last` then dies without items too.
        last.items.clear();
    }
}

Json& Json::operator=(Json&& other) noexcept {
    if (this == &other) return *this;
    // `other` may sit inside this value, as when a value is replaced by its own child. Moving the
    // old contents out keeps that child alive until its fields have been taken.
    Json old(std::move(*this)); // dies below, without recursing
    type = other.type;
    boolean = other.boolean;
    integer = other.integer;
    whole = other.whole;
    real = other.real;
    text = std::move(other.text);
    items = std::move(other.items);
    keys = std::move(other.keys);
    return *this;
}

Json Json::array(std::initializer_list<Json> elements) {
    Json a;
    a.type = Type::Array;
    // An initializer list's elements are const, so nested values are copied here, not moved.
    a.items.assign(elements.begin(), elements.end());
    return a;
}

Json Json::object(std::initializer_list<Member> members) {
    Json o;
    o.type = Type::Object;
    for (const Member& m : members) o[m.key] = std::move(m.value);
    return o;
}

std::int64_t Json::asInt64() const {
    switch (type) {
    case Type::Integer:
        return integer;
    case Type::Unsigned:
        return static_cast<std::int64_t>(whole);
    case Type::Real:
        return static_cast<std::int64_t>(real);
    default:
        return 0;
    }
}

std::uint64_t Json::asUint64() const {
    switch (type) {
    case Type::Integer:
        // A negative number wraps modulo 2^64: -1 becomes 18446744073709551615.
        return static_cast<std::uint64_t>(integer);
    case Type::Unsigned:
        return whole;
    case Type::Real:
        return static_cast<std::uint64_t>(real);
    default:
        return 0;
    }
}

double Json::asDouble() const {
    switch (type) {
    case Type::Integer:
        return static_cast<double>(integer);
    case Type::Unsigned:
        return static_cast<double>(whole);
    case Type::Real:
        return real;
    default:
        return 0.0;
    }
}

const Json* Json::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    auto at = std::lower_bound(keys.begin(), keys.end(), key,
                               [](const std::string& k, std::string_view want) { return k < want; });
    if (at == keys.end() || *at != key) return nullptr;
    return &items[static_cast<std::size_t>(at - keys.begin())];
}

Json& Json::member(std::string_view key, bool& existed) {
    if (isNull()) type = Type::Object;
    existed = false;
    // Files are written in key order, so a member read from one nearly always goes last.
    if (keys.empty() || keys.back() < key) {
        keys.emplace_back(key);
        return items.emplace_back();
    }
    auto at = std::lower_bound(keys.begin(), keys.end(), key,
                               [](const std::string& k, std::string_view want) { return k < want; });
    const auto i = at - keys.begin();
    // `at` cannot be the end: the last key is not below `key`, or the append above would have been
    // taken.
    if (*at == key) {
        existed = true;
        return items[static_cast<std::size_t>(i)];
    }
    // Both insertions use the same position. They shift the members behind it, so references to
    // this object's members taken earlier must not be used afterwards.
    keys.emplace(at, key);
    return *items.emplace(items.begin() + i);
}

Json& Json::operator[](std::string_view key) {
    bool existed = false;
    return member(key, existed);
}

Json& Json::push(Json element) {
    if (isNull()) type = Type::Array;
    return items.emplace_back(std::move(element));
}

bool operator==(const Json& a, const Json& b) {
    // The kind of number counts: an Integer 5 and an Unsigned 5 are not equal.
    if (a.type != b.type) return false;
    switch (a.type) {
    case Json::Type::Null:
        return true;
    case Json::Type::Boolean:
        return a.boolean == b.boolean;
    case Json::Type::Integer:
        return a.integer == b.integer;
    case Json::Type::Unsigned:
        return a.whole == b.whole;
    case Json::Type::Real:
        return std::memcmp(&a.real, &b.real, sizeof a.real) == 0;
    case Json::Type::Text:
        return a.text == b.text;
    case Json::Type::Array:
        return a.items == b.items;
    case Json::Type::Object:
        return a.keys == b.keys && a.items == b.items;
    }
    return false;
}

std::size_t Json::utf8Sequence(std::string_view s, std::size_t i, bool& complete) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    complete = true;
    if (lead < 0x80) return 1;
    // The bytes a sequence has, and the range of its second byte (which rules out
    // overlong forms, surrogates and code points beyond U+10FFFF); the rest are 80..BF.
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead == 0xe0)
        length = 3, lo = 0xa0;
    else if (lead == 0xed)
        length = 3, hi = 0x9f;
    else if (lead >= 0xe1 && lead <= 0xef)
        length = 3;
    else if (lead == 0xf0)
        length = 4, lo = 0x90;
    else if (lead >= 0xf1 && lead <= 0xf3)
        length = 4;
    else if (lead == 0xf4)
        length = 4, hi = 0x8f;
    // No sequence starts with 80..C1 or F5..FF.
    if (length == 0) {
        complete = false;
        return 1;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size() || byte(i + k) < lo || byte(i + k) > hi) {
            complete = false;
            // The k bytes before this one were valid so far. For E2 82 followed by "x" this
            // returns 2, so the caller can go on at the "x".
            return k;
        }
        // Only the second byte has a narrowed range; later ones take any continuation byte.
        lo = 0x80;
        hi = 0xbf;
    }
    return length;
}
