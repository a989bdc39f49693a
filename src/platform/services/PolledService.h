#pragma once

namespace tarnwick {

// An outside service that does its work on the main thread when the runtime polls it, once
// per frame, before any game code runs (ads callbacks land here; sound moves its clock).
class PolledService {
public:
    virtual ~PolledService() = default;
    virtual void Poll(float unscaledDeltaSeconds) = 0;
};

}  // namespace tarnwick
