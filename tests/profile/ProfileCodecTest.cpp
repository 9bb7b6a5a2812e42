/*
 * Holds the profile's text form to three promises: what is encoded decodes to the same keys, types
 * and float bits; the text stays readable and stable; and a faulty file is refused as a whole. The
 * helpers build typed values, send a map through encode and decode, and compare the result with
 * the original. The remaining tests feed decode handwritten text, to fix what it tolerates, such
 * as unknown fields, and what it rejects. On a refusal, decode must leave the output map empty and
 * give an error message.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "host/Random.h"
#include "profile/ProfileCodec.h"

using host::MemoryProfileStore;
using host::ProfileValue;

namespace {

// Sets the type along with the matching member, because the type decides which of i and f is
// compared and written.
ProfileValue intValue(std::int32_t i) {
    ProfileValue v;
    v.type = ProfileValue::Type::Int;
    v.i = i;
    return v;
}

ProfileValue floatValue(float f) {
    ProfileValue v;
    v.type = ProfileValue::Type::Float;
    v.f = f;
    return v;
}

// Equal sizes together with every key of a being found in b mean that both maps hold the same
// keys, so one pass is enough. A failed ASSERT leaves only this helper; the calling test goes on.
void expectSame(const MemoryProfileStore::Map& a, const MemoryProfileStore::Map& b) {
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [key, v] : a) {
        auto it = b.find(key);
        ASSERT_NE(it, b.end()) << key;
        // The type is compared before the value, so that an int 2 coming back as a float 2.0
        // counts as a failure.
        ASSERT_EQ(int(v.type), int(it->second.type)) << key;
        // Floats are compared by their bits because == would not do: NaN is unequal to itself, and
        // -0.0 equals 0.0 although the sign must be kept.
        if (v.type == ProfileValue::Type::Int)
            EXPECT_EQ(v.i, it->second.i) << key;
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(v.f), std::bit_cast<std::uint32_t>(it->second.f)) << key;
    }
}

MemoryProfileStore::Map roundTrip(const MemoryProfileStore::Map& in) {
    MemoryProfileStore::Map out;
    std::string error;
    // EXPECT is used because gtest's ASSERT macros can't be used in a function that returns a
    // value. After a failed decode the map goes back as it stands, and the caller's comparison
    // reports the difference too.
    EXPECT_TRUE(ProfileCodec::decode(ProfileCodec::encode(in), out, error)) << error;
    return out;
}

} // namespace

TEST(ProfileCodec, RoundTripKeepsTypesAndEveryBit) {
    MemoryProfileStore::Map m;
    m["money"] = intValue(4000);
    m["minInt"] = intValue(std::numeric_limits<std::int32_t>::min());
    m["maxInt"] = intValue(std::numeric_limits<std::int32_t>::max());
    m["carNumber"] = intValue(-1);
    // Both zeros, the limits, the smallest denormal, the infinities and several NaNs with
    // different sign or payload bits, each of which must come back unchanged. 16777217 has no
    // float of its own and is already rounded to 16777216 before it is encoded.
    const float specials[] = {0.0f,
                              -0.0f,
                              2.9375f,
                              0.1f,
                              1000.0f,
                              std::numeric_limits<float>::max(),
                              -std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(),
                              std::bit_cast<float>(0x7fc00001u),
                              std::bit_cast<float>(0xffc00000u),
                              std::bit_cast<float>(0x7f800001u),
                              16777217.0f,
                              1e10f};
    int n = 0;
    // The counter gives each value its own key, f0, f1 and so on; a shared key would overwrite an
    // earlier value and leave it untested.
    for (float f : specials) m["f" + std::to_string(n++)] = floatValue(f);
    // Keys that need escaping survive too.
    m["quote\"back\\slash\nnewline"] = intValue(7);
    m[""] = floatValue(1.5f);
    expectSame(m, roundTrip(m));
}

TEST(ProfileCodec, RandomFloatBitPatternsRoundTrip) {
    // The fixed seed makes a failure repeatable. Raw 32-bit patterns also reach denormals and NaN
    // payloads: one pattern in 256 has all exponent bits set, so about 78 of the 20000 are
    // infinities or NaNs.
    host::Random r(12345);
    MemoryProfileStore::Map m;
    for (int i = 0; i < 20000; ++i)
        m["k" + std::to_string(i)] = floatValue(std::bit_cast<float>(r.nextU32()));
    expectSame(m, roundTrip(m));
}

// Looks for fragments rather than the whole text. A whole float keeps its ".0" and negative zero
// its sign, while NaN becomes a string because JSON has no number for it.
TEST(ProfileCodec, WritesReadableDocumentedForm) {
    MemoryProfileStore::Map m;
    m["money"] = intValue(1000);
    m["playerCarLevel"] = floatValue(2.9375f);
    m["carDefaultLevel"] = floatValue(2.0f);
    m["neg"] = floatValue(-0.0f);
    m["nan"] = floatValue(std::numeric_limits<float>::quiet_NaN());
    std::string text = ProfileCodec::encode(m);
    EXPECT_NE(text.find("\"format\": \"dragrace-profile\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"money\": 1000"), std::string::npos) << text;
    EXPECT_NE(text.find("\"playerCarLevel\": 2.9375"), std::string::npos) << text;
    EXPECT_NE(text.find("\"carDefaultLevel\": 2.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"neg\": -0.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"nan\": \"NaN\""), std::string::npos) << text;
    // The shortest digits that read back as the same float are wanted, not the longer expansion
    // 0.1 gets when widened to double.
    EXPECT_EQ(ProfileCodec::floatToJson(0.1f), "0.1");
}

TEST(ProfileCodec, EmptyProfile) {
    MemoryProfileStore::Map out;
    std::string error;
    EXPECT_TRUE(ProfileCodec::decode(ProfileCodec::encode({}), out, error)) << error;
    EXPECT_TRUE(out.empty());
    // Both value sections may be absent; the format and version alone make a valid, empty profile.
    EXPECT_TRUE(ProfileCodec::decode(R"({"format":"dragrace-profile","version":1})", out, error)) << error;
    EXPECT_TRUE(out.empty());
}

TEST(ProfileCodec, AcceptsHandEditedNumbersAndUnknownFields) {
    MemoryProfileStore::Map out;
    std::string error;
    // (One name in two objects is no repeat: "money" of an unknown field is not the balance.)
    ASSERT_TRUE(
        ProfileCodec::decode(R"({"format":"dragrace-profile","version":1,"comment":"hi","old":{"money":1},
        "ints":{"money":2147483647},"floats":{"a":2,"b":-3.5e2,"c":"-Infinity","d":3.40282347e38}})",
                             out, error))
        << error;
    // The largest int is still accepted; one more is refused in the test of faults below.
    EXPECT_EQ(out["money"].i, 2147483647);
    // A number without a decimal point is fine among the floats, although 1.5 among the ints is
    // not: the section decides the type, not the way the number is written.
    EXPECT_EQ(out["a"].f, 2.0f);
    EXPECT_EQ(out["b"].f, -350.0f);
    EXPECT_EQ(out["c"].f, -std::numeric_limits<float>::infinity());
    // The nine digits in the text are not the exact maximum, but they round to it and so do not
    // count as beyond float.
    EXPECT_EQ(out["d"].f, std::numeric_limits<float>::max());
}

TEST(ProfileCodec, RefusesWholeFileOnAnyFault) {
    const char* bad[] = {
        "",
        "{",
        "not json at all",
        R"({"format":"dragrace-profile","version":1,"ints":{"money":4000})", // truncated
        "[1,2,3]",
        R"({"version":1,"ints":{}})", // no format
        R"({"format":"something-else","version":1})",
        R"({"format":"dragrace-profile"})",             // no version
        R"({"format":"dragrace-profile","version":2})", // newer
        R"({"format":"dragrace-profile","version":0})",
        R"({"format":"dragrace-profile","version":"1"})",
        R"({"format":"dragrace-profile","version":1,"ints":[]})",
        R"({"format":"dragrace-profile","version":1,"floats":3})",
        R"({"format":"dragrace-profile","version":1,"ints":{"money":"4000"}})", // int as text
        R"({"format":"dragrace-profile","version":1,"ints":{"money":1.5}})",    // float in ints
        R"({"format":"dragrace-profile","version":1,"ints":{"money":2147483648}})",
        R"({"format":"dragrace-profile","version":1,"ints":{"money":-2147483649}})",
        R"({"format":"dragrace-profile","version":1,"ints":{"money":null}})",
        R"({"format":"dragrace-profile","version":1,"floats":{"x":true}})",
        R"({"format":"dragrace-profile","version":1,"floats":{"x":"nan"}})",
        R"({"format":"dragrace-profile","version":1,"floats":{"x":"NaN:3f800000"}})", // not a NaN
        R"({"format":"dragrace-profile","version":1,"floats":{"x":1e39}})",           // beyond float
        R"({"format":"dragrace-profile","version":1,"floats":{"x":1e999}})",
        R"({"format":"dragrace-profile","version":1,"ints":{"k":1},"floats":{"k":1.0}})",
        // A key twice in one object: which one would count is a guess.
        R"({"format":"dragrace-profile","version":1,"ints":{"money":4000,"money":9}})",
        R"({"format":"dragrace-profile","version":1,"floats":{"t":1.5,"u":2.0,"t":0.5}})",
        R"({"format":"dragrace-profile","version":1,"ints":{},"ints":{"money":9}})",
        R"({"format":"dragrace-profile","format":"other","version":1})",
        R"({"format":"dragrace-profile","version":1,"extra":{"a":1,"a":2}})",
    };
    // Deep nesting must not exhaust the stack.
    const std::string deep = std::string(1 << 20, '[') + std::string(1 << 20, ']');
    // Here the nested arrays are the value of an unknown field, which makes the file acceptable.
    const std::string deepObject = R"({"format":"dragrace-profile","version":1,"x":)" + deep + "}";
    for (const std::string& text : {deep, deepObject}) {
        MemoryProfileStore::Map out;
        std::string error;
        // The expected result differs by text: the bare arrays, 1048576 deep, are refused because
        // the top level must be an object, while the object holding them decodes.
        EXPECT_EQ(ProfileCodec::decode(text, out, error), text == deepObject) << error;
    }
    for (const char* text : bad) {
        MemoryProfileStore::Map out;
        // An entry put in beforehand shows that a refusal clears the map, so a caller can't
        // mistake old values for loaded ones.
        out["stale"] = intValue(1);
        std::string error;
        EXPECT_FALSE(ProfileCodec::decode(text, out, error)) << text;
        EXPECT_TRUE(out.empty()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// A profile as a build from before the game had its own JSON reader and writer wrote it.
TEST(ProfileCodec, AProfileWrittenByAnOlderBuildReadsTheSameAndWritesBackByteForByte) {
    // Key order, indentation and the final line break all matter here, since the encoded text is
    // compared with this string as a whole.
    const std::string old = R"old({
  "format": "dragrace-profile",
  "version": 1,
  "ints": {
    "carNumber": -3,
    "money": 123456
  },
  "floats": {
    "nan": "NaN",
    "odd \"key\" é": -0.0,
    "playerCarLevel": 2.9375,
    "playerTimeQuarterMile": 12.345679,
    "tiny": 1e-45
  }
}
)old";
    MemoryProfileStore::Map values;
    std::string error;
    ASSERT_TRUE(ProfileCodec::decode(old, values, error)) << error;
    EXPECT_EQ(ProfileCodec::encode(values), old);
    EXPECT_EQ(values["carNumber"].i, -3);
    EXPECT_EQ(values["money"].i, 123456);
    // The key is spelled as UTF-8 bytes, so it matches only if the accented letter was read
    // without change. signbit is needed because -0.0 == 0.0.
    EXPECT_TRUE(std::signbit(values["odd \"key\" \xC3\xA9"].f));
    EXPECT_EQ(values["tiny"].f, std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(std::isnan(values["nan"].f));
    // Both spellings of the number round to the same float, so the shorter one in the file loses
    // nothing.
    EXPECT_EQ(values["playerTimeQuarterMile"].f, 12.3456789f);
}
