#pragma once

namespace tarnwick {

// The options a listed field may carry (see platform/scene/Fields.h), which the content reader
// enforces. Apart from the field lists themselves, so that records below the scene (a service's
// settings) can list their fields too.
struct Range {
    double min;
    double max;
};
// The field must be given: there is no sound default.
struct Required {};
// A list the game indexes into: it must hold at least one entry.
struct NotEmpty {};

}  // namespace tarnwick
