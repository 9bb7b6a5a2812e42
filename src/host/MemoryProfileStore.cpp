/*
 * Holds profile values in a map ordered by key and records which of them writes have changed.
 * Reads check the stored type before handing out a value. The write methods return early when the
 * same type and bits are already there; otherwise they store the value and go through noteChange,
 * which feeds revision(), takeChanged() and takeChangedKeys().
 */
#include "host/ProfileStore.h"

#include <cstdint>
#include <cstring>

namespace host {

namespace {
// The float's bits (std::bit_cast, which the browser build's library lacks).
std::uint32_t bitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
} // namespace

bool MemoryProfileStore::sameValues(const Map& a, const Map& b) {
    if (a.size() != b.size()) return false;
    // Equal sizes let one loop step both iterators without ib passing its end, and key order lines
    // the pairs up: {a, b} against {a, c} fails at the second pair.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        const ProfileValue& x = ia->second;
        const ProfileValue& y = ib->second;
        if (ia->first != ib->first || x.type != y.type) return false;
        if (x.type == ProfileValue::Type::Int ? x.i != y.i : bitsOf(x.f) != bitsOf(y.f)) return false;
    }
    return true;
}

void MemoryProfileStore::noteChange(std::string_view key) {
    changed_ = true;
    ++revision_;
    if (changedKeys_.find(key) == changedKeys_.end()) changedKeys_.emplace(key);
}

std::int32_t MemoryProfileStore::readInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type != ProfileValue::Type::Int) return defaultValue;
    return it->second.i;
}

float MemoryProfileStore::readFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type != ProfileValue::Type::Float) return defaultValue;
    return it->second.f;
}

void MemoryProfileStore::writeInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second.type == ProfileValue::Type::Int && it->second.i == value) return;
    ProfileValue v;
    v.type = ProfileValue::Type::Int;
    v.i = value;
    // The whole value is replaced, so a float 2.5 overwritten by the int 3 becomes type Int with f
    // back at 0.
    if (it != values_.end())
        it->second = v;
    else
        values_.emplace(std::string(key), v);
    noteChange(key);
}

void MemoryProfileStore::writeFloat(std::string_view key, float value) {
    auto it = values_.find(key);
    // Compared bit for bit: a NaN stored again is no change, and -0 after 0 is one.
    if (it != values_.end() && it->second.type == ProfileValue::Type::Float &&
        bitsOf(it->second.f) == bitsOf(value))
        return;
    ProfileValue v;
    v.type = ProfileValue::Type::Float;
    v.f = value;
    if (it != values_.end())
        it->second = v;
    else
        values_.emplace(std::string(key), v);
    noteChange(key);
}

std::string MemoryProfileStore::replaceProfile(ProfileValues values) {
    // Keys are noted before the move takes them out of `values`. A key in both maps raises the
    // revision twice but is listed once, and counts as changed even if its value is the same.
    for (const auto& [key, v] : values_) noteChange(key);
    for (const auto& [key, v] : values) noteChange(key);
    values_ = std::move(values);
    return "";
}

} // namespace host
