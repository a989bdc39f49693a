#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/SettingsKind.h"

namespace tarnwick {

// The persistent key-value store that holds all of the player's progress.
// Every Set is durable when it returns while saving() is Kept; otherwise the store still answers
// what was set, for the rest of the run. A Get of a missing key, or of a key stored with another
// kind, answers the caller's default.
class SettingsStore {
public:
    struct Entry {
        std::string key;
        SettingsKind kind = SettingsKind::Int;
    };

    // Whether what is set is kept past the run; when not, why, so the player can be told.
    enum class Saving {
        Kept,        // every Set is on disk when it returns (or the run keeps nothing on purpose)
        NotThisRun,  // the saved game was read, but nothing of this run will be kept
        DiskFull,    // the disk is full: what is set is kept in memory until there is room
        Failing,     // the disk refuses writes: kept in memory until it takes them again
    };

    virtual ~SettingsStore() = default;

    virtual Saving saving() const { return Saving::Kept; }

    // Every key held, with the kind of its value, in key order (a recording starts with them).
    virtual std::vector<Entry> Keys() const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = "") const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace tarnwick
