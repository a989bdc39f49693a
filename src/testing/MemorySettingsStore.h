#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/SettingsKind.h"
#include "platform/services/SettingsStore.h"

namespace tarnwick {

// One Set made on a MemorySettingsStore. The value is text: a decimal int, the shortest
// decimal that reads back as the same float, or the string itself.
struct SettingsWrite {
    std::string key;
    SettingsKind kind = SettingsKind::Int;
    std::string value;

    bool operator==(const SettingsWrite&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SettingsWrite& write);

// The settings store of tests: nothing leaves memory, and every Set is recorded in order so
// a test can check which keys the game wrote and with what.
class MemorySettingsStore : public SettingsStore {
public:
    // What the store says of keeping its values, as a file store would on a full disk.
    void SetSaving(Saving saving) { saving_ = saving; }
    Saving saving() const override { return saving_; }

    std::vector<Entry> Keys() const override;
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const std::vector<SettingsWrite>& writes() const { return writes_; }
    void ClearWrites() { writes_.clear(); }

private:
    using Value = std::variant<int, float, std::string>;

    template <typename T>
    const T* Find(std::string_view key) const;
    void Store(std::string_view key, Value value, SettingsKind kind, std::string text);

    std::map<std::string, Value, std::less<>> values_;
    std::vector<SettingsWrite> writes_;
    Saving saving_ = Saving::Kept;
};

}  // namespace tarnwick
