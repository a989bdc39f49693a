/*
 * Turns the animation JSON into clips, animator controllers and timelines and adds them to the
 * registry's tables. Read refuses unknown top-level keys, then walks the three sections through
 * ForEachNamed, which hands each entry and its name to the reader for its kind. Clips have to come
 * before controllers, because a state's clip is looked up in the registry. Clip and timeline
 * tracks share Property and Curve, which turn a property name and its list of keys into typed
 * data. Each asset is added to its table as the last step of its reader, once it is whole.
 */
#include "content/AnimationReader.h"

#include <set>
#include <string>

#include "content/ContentRegistry.h"
#include "content/FieldReader.h"
#include "content/JsonValue.h"

namespace tarnwick {

namespace {

struct NamedProperty {
    const char* name;
    AnimatedProperty property;
};

// Property searches these rows by name; a new AnimatedProperty needs a row here and a case in
// Curve's switch before content can use it.
constexpr NamedProperty kProperties[] = {
    {"LocalPosition", AnimatedProperty::LocalPosition},
    {"LocalRotation", AnimatedProperty::LocalRotation},
    {"LocalScale", AnimatedProperty::LocalScale},
    {"Active", AnimatedProperty::Active},
    {"MaterialFloat", AnimatedProperty::MaterialFloat},
};

// Both ends are allowed: 0 and 3600 pass, -0.5 and 3601 fail. Lengths, durations and key times all
// go through this one range.
float Seconds(const JsonValue& value) {
    float seconds = value.Float();
    if (seconds < 0.0f || seconds > 3600.0f) value.Fail("must be 0 to 3600 seconds");
    return seconds;
}

// Runs each entry in a Try of its own, with the name read inside it too, so a bad name is dealt
// with like a bad body. The set of seen names lasts for one call, so a clip and a timeline may
// share a name.
template <class Each>
void ForEachNamed(const JsonValue& root, const char* key, const ContentRegistry& registry,
                  Each each) {
    if (!root.Has(key)) return;
    std::set<std::string> seen;
    for (const JsonValue& entry : root[key].Items())
        registry.errors().Try([&] { each(entry, UniqueEntryName(entry, seen)); });
}

}  // namespace

void AnimationReader::Read(const std::filesystem::path& file, ContentRegistry& registry) {
    Read(JsonValue::Load(file), registry);
}

void AnimationReader::Read(const JsonValue& root, ContentRegistry& registry) {
    FieldReader(root, registry).RefuseUnknownKeys({"clips", "controllers", "timelines"});
    ForEachNamed(root, "clips", registry, [&](const JsonValue& entry, std::string name) {
        ReadClip(entry, std::move(name), registry);
    });
    ForEachNamed(root, "controllers", registry, [&](const JsonValue& entry, std::string name) {
        ReadController(entry, std::move(name), registry);
    });
    ForEachNamed(root, "timelines", registry, [&](const JsonValue& entry, std::string name) {
        ReadTimeline(entry, std::move(name), registry);
    });
}

AnimatedProperty AnimationReader::Property(const JsonValue& value) {
    std::string name = value.String();
    for (const NamedProperty& known : kProperties) {
        if (name == known.name) return known.property;
    }
    // Fail has to leave by an exception, since no value is returned after it.
    value.Fail("no animated property named " + Quoted(name));
}

// The property decides how the second half of a key is read: under LocalRotation, [1, [0, 90, 0]]
// becomes the quaternion of those Euler degrees at 1 second, while Active takes a true or false
// there. Keys go into the curve in the order written.
AnimationCurve AnimationReader::Curve(const JsonValue& keys, AnimatedProperty property) {
    std::vector<AnimationCurve::Key> read;
    for (const JsonValue& key : keys.Items()) {
        std::vector<JsonValue> pair = key.Items();
        if (pair.size() != 2) key.Fail("expected [seconds, value]");
        float time = Seconds(pair[0]);
        switch (property) {
            case AnimatedProperty::LocalPosition:
            case AnimatedProperty::LocalScale:
                read.emplace_back(time, pair[1].Vec3());
                break;
            case AnimatedProperty::LocalRotation:
                read.emplace_back(time, Quaternion::Euler(pair[1].Vec3()));
                break;
            case AnimatedProperty::Active:
                read.emplace_back(time, pair[1].Bool());
                break;
            case AnimatedProperty::MaterialFloat:
                read.emplace_back(time, pair[1].Float());
                break;
        }
    }
    if (read.empty()) keys.Fail("needs at least one key");
    return AnimationCurve(std::move(read));
}

void AnimationReader::ReadClip(const JsonValue& entry, std::string name,
                               ContentRegistry& registry) {
    FieldReader(entry, registry).RefuseUnknownKeys({"name", "length", "loop", "tracks"});
    auto clip =
        std::make_unique<AnimationClip>(name, Seconds(entry["length"]), entry.Bool("loop", false));
    if (entry.Has("tracks")) {
        for (const JsonValue& track : entry["tracks"].Items()) {
            FieldReader(track, registry)
                .RefuseUnknownKeys({"path", "property", "material", "slot", "keys"});
            AnimatedProperty property = Property(track["property"]);
            AnimationCurve curve = Curve(track["keys"], property);
            std::string path = track.String("path", "");
            // The keys material and slot are accepted on any track but read only for
            // MaterialFloat.
            if (property == AnimatedProperty::MaterialFloat) {
                int slot = track.Has("slot") ? track["slot"].Int() : 0;
                // Checked while still signed: cast first, -1 would become a huge index. A missing
                // slot counts as 0 and passes, so the failure is reported on a slot that exists.
                if (slot < 0 || slot > 31) track["slot"].Fail("must be 0 to 31");
                clip->AddMaterialFloatTrack(path, track["material"].String(), std::move(curve),
                                            static_cast<std::size_t>(slot));
            } else {
                clip->AddTrack(path, property, std::move(curve));
            }
        }
    }
    registry.Table<AnimationClip>().Add(std::move(name), std::move(clip));
}

void AnimationReader::ReadController(const JsonValue& entry, std::string name,
                                     ContentRegistry& registry) {
    FieldReader(entry, registry).RefuseUnknownKeys({"name", "states", "default", "triggers"});
    auto controller = std::make_unique<AnimatorController>(name);
    std::set<std::string> states;
    for (const JsonValue& state : entry["states"].Items()) {
        FieldReader(state, registry)
            .RefuseUnknownKeys({"name", "clip", "speed", "length", "loop", "next"});
        std::string stateName = UniqueEntryName(state, states);
        float speed = state.Float("speed", 1.0f);
        if (state.Has("clip")) {
            std::string clipName = state["clip"].String();
            // The prefix is 7 characters long, so "@clips/Film Peel" and "Film Peel" find the same
            // clip.
            if (clipName.starts_with("@clips/")) clipName.erase(0, 7);
            const AnimationClip* clip = registry.Find<AnimationClip>(clipName);
            if (clip == nullptr) state["clip"].Fail("no animation clip named " + Quoted(clipName));
            controller->AddState(stateName, clip, speed);
        } else {
            // A state without a clip lasts 1 second unless told otherwise; with a clip, the
            // state's own length and loop are not read.
            float length = state.Has("length") ? Seconds(state["length"]) : 1.0f;
            controller->AddEmptyState(stateName, length, state.Bool("loop", false)).speed = speed;
        }
    }
    // A second pass, because a state may name one listed after it: the states must all be there
    // before any is linked.
    for (const JsonValue& state : entry["states"].Items()) {
        if (state.Has("next") &&
            !controller->SetNext(state["name"].String(), state["next"].String())) {
            state["next"].Fail("names no state of this controller");
        }
    }
    if (entry.Has("default") && !controller->SetDefaultState(entry["default"].String())) {
        entry["default"].Fail("names no state of this controller");
    }
    if (entry.Has("triggers")) {
        JsonValue triggers = entry["triggers"];
        for (const std::string& trigger : triggers.Keys()) {
            if (!controller->AddTrigger(trigger, triggers[trigger].String())) {
                triggers[trigger].Fail("names no state of this controller");
            }
        }
    }
    registry.Table<AnimatorController>().Add(std::move(name), std::move(controller));
}

void AnimationReader::ReadTimeline(const JsonValue& entry, std::string name,
                                   ContentRegistry& registry) {
    FieldReader(entry, registry).RefuseUnknownKeys({"name", "duration", "tracks"});
    auto timeline = std::make_unique<Timeline>(name, Seconds(entry["duration"]));
    for (const JsonValue& track : entry["tracks"].Items()) {
        FieldReader(track, registry).RefuseUnknownKeys({"name", "property", "keys"});
        AnimatedProperty property = Property(track["property"]);
        // Refused before the keys are read: a timeline track has no material or slot to say which
        // float is meant.
        if (property == AnimatedProperty::MaterialFloat) {
            track["property"].Fail("a timeline animates poses and active flags only");
        }
        timeline->AddTrack(track["name"].String(), property, Curve(track["keys"], property));
    }
    registry.Table<Timeline>().Add(std::move(name), std::move(timeline));
}

}  // namespace tarnwick
