// Numbers to text and back exactly as the C library's printf and strtod do, without
// them: the browser build ships no printf or strtod (with the long double arithmetic
// they bring, 11 KB of the gzipped download). Every digit comes from the double's exact
// binary value, so desktop and browser write the same bytes and read the same doubles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

/// printf's "%.*f": `value` with `decimals` places, rounded half to even. `plus` is the
/// "+" flag (a sign on values that are not negative).
std::string fixedText(double value, int decimals, bool plus = false);

/// printf's "%.*g": `precision` significant digits (0 counts as 1), trailing zeros
/// dropped, an exponent when the first digit's place is below -4 or at `precision`.
std::string generalText(double value, int precision);

/// printf's "%0*llx": lower-case hex digits, zeros in front up to `width`.
std::string hexText(std::uint64_t value, int width);

/// The whole of `text` as the nearest double, as strtod reads it: an optional "-" or
/// "+", digits with an optional "." among them, an optional exponent ("e" or "E", a sign,
/// digits). False, and `out` untouched, for anything else. A number beyond the double
/// range reads as an infinity, one too small for the smallest as zero.
bool parseDecimal(std::string_view text, double& out);

} // namespace host
