/*
 * Keeps settings in an ordered map of typed values beside a log of writes. The setters go through
 * Store, which updates both; the typed getters go through Find, which yields a value only if it is
 * held under the type asked for. Deletes change the map alone, so the log still shows writes to
 * keys that are gone.
 */
#include "testing/MemorySettingsStore.h"

#include <charconv>
#include <ostream>

namespace tarnwick {

namespace {

std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const SettingsWrite& write) {
    return out << '"' << write.key << "\" = " << SettingsKindName(write.kind) << " \""
               << write.value << '"';
}

// Null both for an absent key and for one held under another type, so after SetInt of 3 a GetFloat
// on that key returns its default, not 3. The pointer leads into the map and must not be kept
// across a later set or delete.
template <typename T>
const T* MemorySettingsStore::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

std::vector<SettingsStore::Entry> MemorySettingsStore::Keys() const {
    std::vector<Entry> keys;
    // The value's alternatives stand in the order of the kinds.
    for (const auto& [key, value] : values_)
        keys.push_back({key, static_cast<SettingsKind>(value.index())});
    return keys;
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string MemorySettingsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    Store(key, value, SettingsKind::Int, std::to_string(value));
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
    Store(key, value, SettingsKind::Float, FloatText(value));
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value), SettingsKind::String, std::string(value));
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
}

void MemorySettingsStore::DeleteAll() {
    values_.clear();
}

// Setting a key again replaces its value, and its type if that differs, but adds another log entry
// even when nothing changed.
void MemorySettingsStore::Store(std::string_view key, Value value, SettingsKind kind,
                                std::string text) {
    values_.insert_or_assign(std::string(key), std::move(value));
    writes_.push_back({std::string(key), kind, std::move(text)});
}

}  // namespace tarnwick
