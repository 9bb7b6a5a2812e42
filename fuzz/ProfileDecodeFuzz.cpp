// libFuzzer target for the profile decoder (the text of a save file is outside input):
// any bytes must be decoded or refused without a crash, a hang, a leak or undefined
// behaviour, a refusal must leave no values and say why, and what decodes must encode
// and decode again to the very same values, bit for bit, and to the very same text.
// Built by the fuzz preset (clang, libFuzzer, AddressSanitizer, UBSan); see `make fuzz`.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/ProfileStore.h"
#include "profile/ProfileCodec.h"

namespace {

using Map = host::MemoryProfileStore::Map;

[[noreturn]] void fault(const char* what, const std::string& text) {
    std::fprintf(stderr, "profile decoder: %s\n--- text ---\n%s\n", what, text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Map values;
    values["stale"] = host::ProfileValue{};
    std::string error;
    if (!ProfileCodec::decode(text, values, error)) {
        if (!values.empty()) fault("a refused text left values behind", std::string(text));
        if (error.empty()) fault("a refused text gave no reason", std::string(text));
        return 0;
    }
    const std::string encoded = ProfileCodec::encode(values);
    Map again;
    if (!ProfileCodec::decode(encoded, again, error))
        fault(("its own text was refused: " + error).c_str(), encoded);
    if (!host::MemoryProfileStore::sameValues(values, again))
        fault("values changed on the way through the text", encoded);
    if (ProfileCodec::encode(again) != encoded) fault("the text changed on a second round", encoded);
    return 0;
}
