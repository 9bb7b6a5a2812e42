// libFuzzer target for the game's JSON reader and writer (profile/JsonReader,
// JsonWriter) against the JSON library the files were read and written with before:
// for any bytes both must give the same verdict, the same key given twice, the same
// values and the same text written back, and what is written must read again to a value
// that writes the same text. Built by the fuzz preset (clang, libFuzzer, AddressSanitizer,
// UBSan); see `make fuzz`.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LibraryJson.h"
#include "profile/Json.h"
#include "profile/JsonReader.h"
#include "profile/JsonWriter.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& text) {
    std::fprintf(stderr, "json reader: %s\n--- text ---\n%s\n", what, text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    libraryJson::lib theirs;
    std::string theirTwice, ourTwice, error;
    Json ours;
    const bool theyRead = libraryJson::libRead(text, theirs, theirTwice);
    if (JsonReader::read(text, ours, error, ourTwice) != theyRead)
        fault(theyRead ? "refused a text the library read" : "read a text the library refused", text);
    if (!theyRead) return 0;
    if (ourTwice != theirTwice) fault("another key noted as given twice", text);
    // Values thousands deep are compared by verdict only: the library's writer and the
    // comparison recurse (reading and destroying do not, either way).
    if (std::count(text.begin(), text.end(), '[') + std::count(text.begin(), text.end(), '{') > 2000)
        return 0;
    if (!(ours == libraryJson::fromLib(theirs))) fault("other values", text);
    const std::string written = JsonWriter::write(ours);
    if (written != libraryJson::libWrite(theirs)) fault("written otherwise", text);
    // Read again, it writes the same text ("-0" is written "0", which reads as unsigned).
    Json again;
    if (!JsonReader::read(written, again, error) || JsonWriter::write(again) != written)
        fault("its own text read otherwise", written);
    return 0;
}
