// Writing JSON values (profile/Json) as text, in the one form the game's files have had
// since the first save: compact (no spaces), members in key order, and
// * a whole number in plain decimal digits;
// * a real number in the digits of Grisu2 (Loitsch, 2010): 17 significant digits at
//   most, always reading back to the very same double, nearly always the fewest that do;
//   fixed-point from 1e-4 up to below 1e15 ("0.0001", "402.0", "1e-05", "1e+15",
//   "-0.0"); a number that is not finite as null;
// * a text with ", \ and the control characters escaped (\b \f \n \r \t, the others
//   \u00XX) and everything else as it is; bytes that are not UTF-8 become U+FFFD, one
//   for each broken sequence.
// Writing recurses as deep as the value nests: the game writes only values it made
// itself (a replay nests four deep), never ones read from a file.
#pragma once

#include <string>
#include <string_view>

#include "profile/Json.h"

class JsonWriter {
public:
    static std::string write(const Json& value);
    static void write(const Json& value, std::string& out);
    /// A text as a JSON string, quotes included.
    static std::string quoted(std::string_view text);
    static void quoted(std::string_view text, std::string& out);
    /// A real number as above.
    static void number(double value, std::string& out);
};
