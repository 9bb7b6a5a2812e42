// The game's own JSON reader and writer against the JSON library the game's files were
// read and written with until now: every byte written and every verdict and value read
// must be the library's, for odd figures, odd texts, malformed input and a few thousand
// random documents, so files written by older builds read and write back the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "LibraryJson.h"
#include "profile/Json.h"
#include "profile/JsonReader.h"
#include "profile/JsonWriter.h"

namespace {

using namespace libraryJson;

// Rebuilds our value as the library's, one call per level of nesting, so it suits the shallow
// random documents and not the very deep ones. Arrays and objects start from explicit empty ones,
// since a default library value is null and an empty list would otherwise turn into that. The
// final return is reached only by a type outside the enum.
lib toLib(const Json& j) {
    switch (j.type) {
    case Json::Type::Null:
        return lib(nullptr);
    case Json::Type::Boolean:
        return lib(j.boolean);
    case Json::Type::Integer:
        return lib(j.integer);
    case Json::Type::Unsigned:
        return lib(j.whole);
    case Json::Type::Real:
        return lib(j.real);
    case Json::Type::Text:
        return lib(j.text);
    case Json::Type::Array: {
        lib a = lib::array();
        for (const Json& e : j.items) a.push_back(toLib(e));
        return a;
    }
    case Json::Type::Object: {
        lib o = lib::object();
        for (std::size_t i = 0; i < j.items.size(); ++i) o[j.keys[i]] = toLib(j.items[i]);
        return o;
    }
    }
    return lib();
}

/// Reads `text` both ways; the verdicts, the key given twice and the values must agree.
void expectSameReading(const std::string& text) {
    lib theirs;
    std::string theirTwice, ourTwice, error;
    Json ours;
    // The library's verdict is the expected one, so a new case needs only its text and no expected
    // result beside it.
    const bool theyRead = libRead(text, theirs, theirTwice);
    // The form with a fourth argument accepts a key given twice and reports it; the three-argument
    // form refuses such a text, as the last test shows.
    const bool weRead = JsonReader::read(text, ours, error, ourTwice);
    // The values are worth comparing only when the verdicts agree. A failure here leaves this
    // helper alone, not the test that called it.
    ASSERT_EQ(weRead, theyRead) << "text: " << testing::PrintToString(text) << " error: " << error;
    // Both refused it. The message is one fixed text whatever the fault, and there is no value to
    // compare.
    if (!weRead) {
        EXPECT_EQ(error, "not valid JSON");
        return;
    }
    EXPECT_EQ(ourTwice, theirTwice) << testing::PrintToString(text);
    EXPECT_TRUE(ours == fromLib(theirs)) << testing::PrintToString(text);
    // Writing the value out again catches what a comparison of values could miss, such as the sign
    // of a zero.
    EXPECT_EQ(JsonWriter::write(ours), libWrite(theirs)) << testing::PrintToString(text);
}

// Any 64-bit pattern becomes a double this way, NaN, infinities and denormals included. The copy
// avoids reading an integer through a double pointer, which the language leaves undefined.
double fromBits(std::uint64_t bits) {
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

const double kOddDoubles[] = {
    0.0,
    -0.0,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    fromBits(0x000fffffffffffffull), // the largest denormal
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::epsilon(),
    1e300,
    1e-300,
    1e308,
    1e-308,
    1e15,
    1e15 - 1,
    1e14,
    123456789012345.6,
    1e16,
    1e17,
    1e21,
    1e22,
    1e23,
    1e-4,
    1.5e-4,
    1e-5,
    9.9999e-5,
    0.1,
    0.2,
    0.1 + 0.2, // 17 digits
    1.0 / 3.0,
    2.0 / 3.0,
    0.30000000000000004,
    9007199254740993.0,
    9007199254740991.0,
    18446744073709551616.0,
    -9223372036854775808.0,
    402.0,
    804.672,
    0.02,
    static_cast<double>(0.02f),
    static_cast<double>(1.1f),
    static_cast<double>(std::numeric_limits<float>::max()),
    static_cast<double>(std::numeric_limits<float>::denorm_min()),
    5e-324,
    2.2250738585072009e-308,
    4.9406564584124654e-324,
    1.7976931348623157e308,
    std::ldexp(1.0, -1022),
    std::ldexp(1.0, -1023),
    std::ldexp(1.0, 1023),
    std::ldexp(1.0, 52),
    std::ldexp(1.0, 53),
    std::ldexp(1.0, 64),
    std::ldexp(1.0, -60),
    1.0,
    -1.0,
    10.0,
    100.0,
    12345.678,
    -273.15,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};

TEST(Json, RealNumbersAreWrittenAsTheLibraryWroteThem) {
    for (double d : kOddDoubles) {
        std::string ours;
        JsonWriter::number(d, ours);
        // The hex form in the message shows the exact double, where a rounded decimal could look
        // the same for two different ones.
        EXPECT_EQ(ours, lib(d).dump()) << std::hexfloat << d;
    }
    // Random bit patterns (every exponent), and figures like the game's own: short
    // decimals, sums of them, and floats widened to double.
    std::mt19937_64 random(19);
    std::uniform_int_distribution<int> thousandths(-2000000, 2000000);
    // The three kinds take turns, 2000 of each.
    for (int i = 0; i < 6000; ++i) {
        double d = 0;
        switch (i % 3) {
        case 0:
            d = fromBits(random());
            break;
        case 1:
            // Odd rounds give a plain figure of up to three decimals, within 2000 either way; even
            // ones add a seventh of another whole number, which seldom ends in few digits.
            d = thousandths(random) / 1000.0 + (i % 2 ? 0.0 : thousandths(random) / 7.0);
            break;
        case 2: {
            // The low 32 bits as a float, so its exponent too may be anything. Widening keeps a
            // finite float's value exactly, but its shortest text as a double is usually much
            // longer.
            std::uint32_t bits = static_cast<std::uint32_t>(random());
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            d = static_cast<double>(f);
            break;
        }
        }
        std::string ours;
        JsonWriter::number(d, ours);
        ASSERT_EQ(ours, lib(d).dump()) << std::hexfloat << d;
        // And the text reads back to the very same double.
        if (std::isfinite(d)) {
            // Infinities and NaN are kept out because they are written as null, which reads back
            // as no number at all.
            Json back;
            std::string error;
            ASSERT_TRUE(JsonReader::read(ours, back, error)) << ours;
            ASSERT_TRUE(back == Json(d)) << ours;
        }
    }
}

TEST(Json, WholeNumbersAndTextsAreWrittenAsTheLibraryWroteThem) {
    // Each figure is spelled as a 64-bit signed one so the list has a single type and the signed
    // kind of Json is what gets written.
    for (std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1}, std::int64_t{912},
                           std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                           std::int64_t{std::numeric_limits<std::int32_t>::min()}})
        EXPECT_EQ(JsonWriter::write(Json(n)), lib(n).dump());
    // The unsigned kind on its own: its largest figure, 18446744073709551615, does not fit the
    // signed one.
    for (std::uint64_t n : {std::uint64_t{0}, std::uint64_t{1}, std::numeric_limits<std::uint64_t>::max()})
        EXPECT_EQ(JsonWriter::write(Json(n)), lib(n).dump());

    // Texts to be escaped, and bytes that are not UTF-8, where the writer must put replacements in
    // the same places and the same number as the library. The one with a NUL inside gives its
    // length, as a bare literal would end at the NUL.
    const std::string kTexts[] = {
        "",
        "BMW_E30",
        "quote \" backslash \\ slash / tab \t",
        std::string("nul \0 inside", 12),
        "\b\f\n\r\t\x01\x1f\x7f",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", // 2, 3 and 4 bytes
        "\xC0\x80 overlong",                         // not UTF-8 from here on
        "\xE0\x80\x80 overlong",
        "\xED\xA0\x80 surrogate",
        "\xF4\x90\x80\x80 beyond U+10FFFF",
        "\xF5\xFF\xFE bytes no sequence starts with",
        "\x80 lone continuation",
        "cut \xE2\x82",
        "cut \xF0\x9F\x98",
        "cut at the end \xC3",
        "\xE2\x82\xE2\x82\xAC partial then whole",
        "\xF0\x9F\x98\x41 three then ASCII",
        "\xEF\xBF\xBD already a replacement",
        "\xEF\xBB\xBF byte order mark",
    };
    // Texts go through libWrite where the numbers used the library's plain dump, because that
    // throws on bytes that are not UTF-8.
    for (const std::string& s : kTexts)
        EXPECT_EQ(JsonWriter::quoted(s), libWrite(lib(s))) << testing::PrintToString(s);
    // Every control character and random bytes, biased to UTF-8's lead and follow bytes.
    for (int c = 0; c < 0x20; ++c)
        EXPECT_EQ(JsonWriter::quoted(std::string(1, static_cast<char>(c))),
                  libWrite(lib(std::string(1, static_cast<char>(c)))));
    // A fixed seed, so a failing text comes up again on the next run.
    std::mt19937 random(7);
    // Besides lead bytes, the list holds both sides of each limit on a second byte: after 0xe0 it
    // must be at least 0xa0, after 0xed at most 0x9f, after 0xf0 at least 0x90 and after 0xf4 at
    // most 0x8f. Evenly random bytes would seldom meet these.
    const unsigned char kBytes[] = {'a',  '"',  '\\', 0x01, 0x1f, 0x7f, 0x80, 0x9f, 0xa0,
                                    0xbf, 0xc0, 0xc2, 0xdf, 0xe0, 0xe1, 0xed, 0xee, 0xef,
                                    0xf0, 0xf3, 0xf4, 0xf5, 0xff, 0x8f, 0x90};
    for (int i = 0; i < 3000; ++i) {
        std::string s;
        // From 0 to 11 bytes, the empty text included. Three bytes in four come from the list
        // above, the rest from all 256 values.
        const int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k)
            s += static_cast<char>(random() % 4 ? kBytes[random() % sizeof kBytes] : random() % 256);
        ASSERT_EQ(JsonWriter::quoted(s), libWrite(lib(s))) << testing::PrintToString(s);
    }
}

TEST(Json, OddAndMalformedTextsReadAsTheLibraryReadThem) {
    const std::string kTexts[] = {
        // Nothing, or not one value.
        "",
        " ",
        "\n\t\r ",
        "{",
        "}",
        "[",
        "]",
        "[1 2]",
        "true false",
        "[] x",
        "{}{}",
        "1 2",
        // Structure.
        "{}",
        "[]",
        " [ ] ",
        "[1,]",
        "[,1]",
        "[,]",
        "{,}",
        "{\"a\"}",
        "{\"a\":}",
        "{\"a\":1,}",
        "{1:2}",
        "{\"a\" 1}",
        "{\"a\":1 \"b\":2}",
        "{\"a\":1,,\"b\":2}",
        "[[[]]]",
        "[[],[{}]]",
        "{\"\":0}",
        "{\"a\":[1,{\"b\":null}],\"c\":\"d\"}",
        // Keys given twice, nested too, and which one is noted first.
        "{\"a\":1,\"a\":2}",
        "{\"a\":{\"b\":1,\"b\":2},\"a\":3}",
        "{\"b\":1,\"a\":[{\"x\":1,\"x\":2}],\"b\":2}",
        "{\"z\":1,\"y\":2,\"z\":{\"q\":1},\"y\":3}",
        "[{\"a\":1},{\"a\":2}]",
        "{\"a\":[],\"a\":{}}",
        // Literals.
        "true",
        "false",
        "null",
        "nul",
        "nulll",
        "truex",
        "True",
        "NULL",
        "tru",
        "NaN",
        "Infinity",
        "-Infinity",
        // Numbers.
        "0",
        "-0",
        "-0.0",
        "0.0",
        "1e5",
        "1E+2",
        "1e-0",
        "1.0e5",
        "-1.5E-3",
        "01",
        "-01",
        "-",
        "1.",
        ".1",
        "+1",
        "0x10",
        "1e",
        "1e+",
        "--1",
        "1.e5",
        "1e5.0",
        "00",
        "0e0",
        "-0e-0",
        "1e400",
        "-1e400",
        "1e-400",
        "1e308",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "4.9e-324",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "9223372036854775807",
        "9223372036854775808",
        "123456789012345678901234567890",
        "-123456789012345678901234567890",
        "[1e400]",
        "{\"a\":1e999}",
        "0.1000000000000000055511151231257827",
        "1" + std::string(400, '0'),
        "0." + std::string(400, '0') + "1",
        // Texts.
        "\"\"",
        "\"\\u0000\"",
        "\"\\ud83d\\ude00\"",
        "\"\\uD83D\\uDE00\"",
        "\"\\ud83d\"",
        "\"\\ude00\"",
        "\"\\ud83dx\"",
        "\"\\ud83d\\u0041\"",
        "\"\\ud83d\\\\ude00\"",
        "\"\\u00e9\"",
        "\"\\u20AC\"",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\u12G4\"",
        "\"\\\"",
        "\"\\/\\b\\f\\n\\r\\t\\\"\\\\\"",
        "\"\\a\"",
        "\"\\'\"",
        "\"abc",
        "\"\t\"",
        "\"\n\"",
        "\"\x1f\"",
        "\"\x7f\"",
        "\"\xC3\xA9\"",
        "\"\xE2\x82\xAC\"",
        "\"\xF0\x9F\x98\x80\"",
        "\"\xC0\x80\"",
        "\"\xC1\xBF\"",
        "\"\xE0\x80\x80\"",
        "\"\xE0\x9F\xBF\"",
        "\"\xED\xA0\x80\"",
        "\"\xED\x9F\xBF\"",
        "\"\xF0\x8F\xBF\xBF\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF4\x8F\xBF\xBF\"",
        "\"\xF5\"",
        "\"\xFF\"",
        "\"\x80\"",
        "\"\xE2\x82\"",
        "\"\xC3\"",
        "'a'",
        "\"a\"\"b\"",
        // Byte order marks, comments and other spaces.
        "\xEF\xBB\xBF{}",
        "\xEF\xBB\xBF",
        "\xEF\xBB{}",
        "\xEF",
        " \xEF\xBB\xBF{}",
        "{}\xEF\xBB\xBF",
        "\xEF\xBB\xBF \"a\"",
        "/* c */ {}",
        "{} // c",
        "\f[]",
        "\v[]",
        "\xC2\xA0[]",
        "[]\x1a",
        // A NUL byte: where a token could start it ends the text, elsewhere it is a fault.
        std::string("[1]\0", 4),
        std::string("[1]\0junk", 8),
        std::string("{\"a\":1} \0 }", 11),
        std::string("\0", 1),
        std::string(" \0[]", 4),
        std::string("[1,\0]", 5),
        std::string("[1 \0]", 6),
        std::string("1\0", 2),
        std::string("tr\0ue", 6),
        std::string("\"a\0\"", 4),
        std::string("{\"a\"\0:1}", 8),
    };
    // A verdict that differs ends only that call, so one run names every text the two readers
    // disagree on.
    for (const std::string& text : kTexts) expectSameReading(text);
}

// At this depth a reader that calls itself for each level could run out of stack, and so could the
// destruction of the value it built, which happens here as well. Keep both free of a call per
// level.
TEST(Json, DeepNestingReadsAsTheLibraryReadIt) {
    constexpr int kDeep = 100000;
    const std::string open(kDeep, '['), close(kDeep, ']');
    // In turn: balanced, never closed, closed once too often, balanced around a number, and an
    // object closed by a bracket. Only the first and fourth are JSON.
    for (const std::string& text : {open + close, open, open + close + "]", open + "1" + close,
                                    std::string(kDeep / 2, '[') + "{" + std::string(kDeep / 2, ']')}) {
        lib theirs;
        Json ours;
        std::string twice, error;
        // Only the verdicts are compared here. The three-argument form will do, as none of these
        // texts has a key to repeat. A failure prints the size, since the text itself may run to
        // 200,000 characters.
        EXPECT_EQ(JsonReader::read(text, ours, error), libRead(text, theirs, twice)) << text.size();
    }
    std::string objects;
    // The same key at every level is not a key given twice: each stands in an object of its own,
    // so the strict form must accept it.
    for (int i = 0; i < kDeep; ++i) objects += "{\"a\":";
    objects += "1" + std::string(kDeep, '}');
    Json ours;
    std::string error;
    EXPECT_TRUE(JsonReader::read(objects, ours, error));
    // Moderately deep values also compare value for value.
    expectSameReading(std::string(300, '[') + "0.5" + std::string(300, ']'));
}

/// Random documents built both ways at once.
struct Documents {
    // The test draws its damage from this generator too, so one more draw anywhere changes every
    // document after it.
    std::mt19937_64 random{2026};

    // Joins 0 to 5 pieces. They serve as keys as well as values, and with so few pieces empty and
    // repeated keys do turn up. Each piece is whole UTF-8; broken bytes come in only through the
    // damage done later.
    std::string text() {
        static const char* const kPieces[] = {"a",
                                              "Z",
                                              "_",
                                              "0",
                                              " ",
                                              "\"",
                                              "\\",
                                              "/",
                                              "\n",
                                              "\t",
                                              "\x01",
                                              "\x1f",
                                              "\x7f",
                                              "\xC3\xA9",
                                              "\xE2\x82\xAC",
                                              "\xF0\x9F\x98\x80",
                                              "\xEF\xBF\xBD",
                                              "carNumber",
                                              "levels"};
        std::string s;
        for (int n = static_cast<int>(random() % 6); n > 0; --n) s += kPieces[random() % std::size(kPieces)];
        return s;
    }
    double real() {
        switch (random() % 4) {
        case 0:
            return fromBits(random()); // may not be finite: written as null
        case 1:
            // The cast comes before the subtraction because the draw is unsigned: 0 - 1000000
            // would wrap round to about 1.8e19. The result runs from -1000 to 1000 in thousandths.
            return static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) / 1000.0;
        case 2:
            return static_cast<double>(static_cast<float>(random() % 100000) / 37.0f);
        default:
            // From 0 to 999 times a power of two between 2^-100 and 2^99, for exponents far from
            // those of everyday figures.
            return std::ldexp(static_cast<double>(random() % 1000), static_cast<int>(random() % 200) - 100);
        }
    }
    Json value(int depth) {
        // Kinds 7 and 8 are the array and the object. From depth 4 on they are not drawn, so a
        // document nests at most four containers and the recursion ends.
        const int kind = static_cast<int>(random() % (depth < 4 ? 9 : 7));
        switch (kind) {
        case 0:
            return Json();
        case 1:
            return Json(random() % 2 == 0);
        case 2:
            // The random shift spreads the sizes: without it nearly every figure would have 18 or
            // 19 digits. A shift by 63 leaves only 0 or -1.
            return Json(static_cast<std::int64_t>(random()) >> (random() % 64));
        case 3:
            // Spread likewise, but unsigned, so figures above the signed range come up too.
            return Json(random() >> (random() % 64));
        case 4:
        case 5:
            return Json(real());
        case 6:
            return Json(text());
        case 7: {
            Json a = Json::array();
            for (int n = static_cast<int>(random() % 5); n > 0; --n) a.push(value(depth + 1));
            return a;
        }
        default: {
            Json o = Json::object();
            // A key drawn again replaces the earlier value, so the object may end up with fewer
            // members than were drawn.
            for (int n = static_cast<int>(random() % 5); n > 0; --n) o[text()] = value(depth + 1);
            return o;
        }
        }
    }
};

// Each document is checked in three forms: as our writer puts it, as the library indents it, and
// damaged. The first must match the library's text byte for byte before any reading is compared.
TEST(Json, RandomDocumentsWriteAndReadAsWithTheLibrary) {
    Documents docs;
    // Mostly the characters JSON's structure, numbers and escapes hang on, so that a single edit
    // often changes the meaning; the last is a follow byte with no lead byte.
    const char kEdits[] = {'{', '}', '[', ']', ',', ':', '"', '\\',
                           '0', '-', '.', 'e', ' ', 'u', 'n', '\x80'};
    for (int i = 0; i < 2500; ++i) {
        const Json doc = docs.value(0);
        const lib theirs = toLib(doc);
        const std::string text = JsonWriter::write(doc);
        ASSERT_EQ(text, libWrite(theirs));
        // The reading is held against the library's and not against `doc`, which may hold a NaN or
        // an infinity that the text has as null.
        expectSameReading(text);
        // With the library's indented form's spaces and line breaks.
        expectSameReading(theirs.dump(2, ' ', false, lib::error_handler_t::replace));
        // And damaged: a few bytes changed, removed or added.
        std::string damaged = text;
        // One to three edits. Removing the only byte of a text such as 0 leaves nothing, and the
        // next round's remainder by the size would divide by zero, hence the check for empty.
        for (int n = 1 + static_cast<int>(docs.random() % 3); n > 0 && !damaged.empty(); --n) {
            const std::size_t at = docs.random() % damaged.size();
            const char c = kEdits[docs.random() % sizeof kEdits];
            switch (docs.random() % 3) {
            case 0:
                damaged[at] = c;
                break;
            case 1:
                damaged.erase(at, 1);
                break;
            default:
                // The new byte goes before an existing one, so nothing is ever added after the
                // last.
                damaged.insert(at, 1, c);
            }
        }
        // Damage does not have to make it invalid: 12 may become 10. The library decides which it
        // is.
        expectSameReading(damaged);
        // A fatal failure inside the helper does not end this test by itself; without this check
        // one fault could be reported for thousands of documents.
        if (HasFatalFailure()) return;
    }
}

TEST(Json, ObjectsKeepKeysSortedAndTheLastOfAKeyGivenTwice) {
    // Given as b, a, c, a: the second a replaces the 2 with 4, and the keys come out in order
    // whatever order they went in.
    Json o = Json::object({{"b", 1}, {"a", 2}, {"c", 3}, {"a", 4}});
    EXPECT_EQ(JsonWriter::write(o), "{\"a\":4,\"b\":1,\"c\":3}");
    ASSERT_NE(o.find("c"), nullptr);
    EXPECT_EQ(o.find("c")->integer, 3);
    EXPECT_EQ(o.find("d"), nullptr);
    // Looking for a key in something that is no object finds nothing; callers need not check the
    // type first.
    EXPECT_EQ(Json(1).find("a"), nullptr);

    Json read;
    std::string error, twice;
    // Reading follows the same rule as building: the later x wins, though its value is of another
    // type, and x is reported as the key given twice.
    ASSERT_TRUE(JsonReader::read("{\"x\":1,\"y\":[2],\"x\":{\"z\":3}}", read, error, twice));
    EXPECT_EQ(twice, "x");
    EXPECT_EQ(JsonWriter::write(read), "{\"x\":{\"z\":3},\"y\":[2]}");
    // Without the fourth argument the same key twice is refused even when both values are equal,
    // with a message that names the key instead of the general one.
    EXPECT_FALSE(JsonReader::read("{\"x\":1,\"x\":1}", read, error));
    EXPECT_EQ(error, "the key \"x\" appears twice in one object");
}

} // namespace
