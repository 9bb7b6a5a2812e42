// Numbers as the game shows them: floats in general format with at most 7
// significant digits and no trailing zeros (10.5 -> "10.5", 0 -> "0",
// 12.345678 -> "12.34568"); ints in plain decimal.
#pragma once

#include <string>

namespace host {

std::string floatText(float value);

} // namespace host
