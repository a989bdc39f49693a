/*
 * Copies a settings store into a list of typed values and writes such a list back. Each value's
 * kind picks the one field that carries its data; the other two keep their defaults and mean
 * nothing.
 */
#include "platform/services/SettingsSnapshot.h"

#include "platform/services/SettingsStore.h"

namespace tarnwick {

SettingsSnapshot SettingsSnapshot::Of(const SettingsStore& store) {
    SettingsSnapshot snapshot;
    for (const SettingsStore::Entry& entry : store.Keys()) {
        Value value;
        value.key = entry.key;
        value.kind = entry.kind;
        // The getter must match the stored kind, because a Get of another kind answers the default
        // and the real value would be lost without notice.
        switch (entry.kind) {
            case SettingsKind::Int:
                value.number = store.GetInt(entry.key);
                break;
            case SettingsKind::Float:
                value.real = store.GetFloat(entry.key);
                break;
            case SettingsKind::String:
                value.text = store.GetString(entry.key);
                break;
        }
        snapshot.values.push_back(std::move(value));
    }
    return snapshot;
}

// Goes through the setter of the recorded kind, so a key the store held with another kind takes
// the recorded one.
void SettingsSnapshot::WriteInto(SettingsStore& store) const {
    for (const Value& value : values) {
        switch (value.kind) {
            case SettingsKind::Int:
                store.SetInt(value.key, value.number);
                break;
            case SettingsKind::Float:
                store.SetFloat(value.key, value.real);
                break;
            case SettingsKind::String:
                store.SetString(value.key, value.text);
                break;
        }
    }
}

}  // namespace tarnwick
