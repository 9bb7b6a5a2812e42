// One JSON value as the game's files hold it (the profile, the replays): what
// profile/JsonReader makes of a text and profile/JsonWriter writes. A plain value with
// public fields; an object keeps its members sorted by key (byte order), which is the
// order the files have always been written in.
//
// Numbers keep the kind their text had: a whole number without a sign is Unsigned, one
// with a minus sign Integer, anything with a fraction or exponent (or beyond 64 bits) Real.
// A value made in code from a signed C++ integer is Integer, from an unsigned one Unsigned.
//
// Values nest as deep as a file says; destroying one never recurses, so a hostile file of
// a hundred thousand "[" costs memory, not the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class Json {
public:
    enum class Type : std::uint8_t { Null, Boolean, Integer, Unsigned, Real, Text, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    std::int64_t integer = 0;      ///< Type::Integer
    std::uint64_t whole = 0;       ///< Type::Unsigned
    double real = 0.0;             ///< Type::Real (finite when read from a text)
    std::string text;              ///< Type::Text, UTF-8
    std::vector<Json> items;       ///< Array: the elements; Object: the members' values, as keys
    std::vector<std::string> keys; ///< Object: the members' keys, sorted, each once

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : type(Type::Boolean), boolean(b) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Json(T n) {
        if constexpr (std::is_signed_v<T>) {
            type = Type::Integer;
            integer = n;
        } else {
            type = Type::Unsigned;
            whole = n;
        }
    }
    Json(double d) : type(Type::Real), real(d) {}
    Json(const char* s) : type(Type::Text), text(s) {}
    Json(std::string s) : type(Type::Text), text(std::move(s)) {}
    Json(std::string_view s) : type(Type::Text), text(s) {}

    Json(const Json&) = default;
    Json& operator=(const Json&) = default;
    Json(Json&& other) noexcept = default;
    Json& operator=(Json&& other) noexcept;
    ~Json();

    struct Member;
    static Json array(std::initializer_list<Json> elements = {});
    /// An object of these members; a key given twice keeps its last value.
    static Json object(std::initializer_list<Member> members = {});

    bool isNull() const { return type == Type::Null; }
    bool isBoolean() const { return type == Type::Boolean; }
    /// Integer or Unsigned.
    bool isWhole() const { return type == Type::Integer || type == Type::Unsigned; }
    bool isUnsigned() const { return type == Type::Unsigned; }
    bool isReal() const { return type == Type::Real; }
    bool isNumber() const { return isWhole() || isReal(); }
    bool isText() const { return type == Type::Text; }
    bool isArray() const { return type == Type::Array; }
    bool isObject() const { return type == Type::Object; }

    /// A number as these types, converted as C++ converts (an Unsigned above the int64
    /// range wraps); 0 for what is not a number.
    std::int64_t asInt64() const;
    std::uint64_t asUint64() const;
    double asDouble() const;

    /// Elements of an array, members of an object; 0 for anything else.
    std::size_t size() const { return isArray() || isObject() ? items.size() : 0; }
    const Json& operator[](std::size_t i) const { return items[i]; }

    /// The member `key` of an object, or nullptr (also for what is not an object).
    const Json* find(std::string_view key) const;
    /// The place of member `key` in an object (made so when null), created null when
    /// missing; `existed` says whether it was there before.
    Json& member(std::string_view key, bool& existed);
    Json& operator[](std::string_view key);
    /// Appends to an array (made so when null).
    Json& push(Json element);

    /// The same type and value; reals the same to the bit (-0.0 is not 0.0).
    friend bool operator==(const Json& a, const Json& b);
    friend bool operator!=(const Json& a, const Json& b) { return !(a == b); }

    /// The length of the UTF-8 sequence at `s[i]` (1 to 4) with `complete` true; or, for
    /// bytes that are not one, the length of the part that could still have begun one
    /// (1 for a byte no sequence starts with) with `complete` false. Overlong forms,
    /// surrogates and code points beyond U+10FFFF are not UTF-8.
    static std::size_t utf8Sequence(std::string_view s, std::size_t i, bool& complete);
};

/// One member of an object being made (Json::object). Its value is moved into the object
/// (a list's elements are const, this value mutable): nested values are not copied.
struct Json::Member {
    std::string_view key;
    mutable Json value;
    Member(std::string_view k, Json v) : key(k), value(std::move(v)) {}
};
