#pragma once

#include <memory>

namespace tarnwick {

// Who an object is, for a cache that must not mistake a later object for it: an object built
// later in the storage of a destroyed one, even with the same contents, has another identity.
// A cache keeps a Watch of what it was built for; while the watch lives, the mark it watches is
// never handed out again. A copy of an object is another object, with an identity of its own.
class Identity {
public:
    class Watch {
    public:
        Watch() = default;
        // Whether this watches that very identity (and not one that merely took its place).
        bool Sees(const Identity& identity) const { return !mark_.expired() && Same(identity); }

    private:
        friend class Identity;
        explicit Watch(const std::shared_ptr<const char>& mark) : mark_(mark) {}
        bool Same(const Identity& identity) const {
            return !mark_.owner_before(identity.mark_) && !identity.mark_.owner_before(mark_);
        }

        std::weak_ptr<const char> mark_;
    };

    Identity() = default;
    Identity(const Identity&) : Identity() {}
    Identity& operator=(const Identity&) { return *this; }

    Watch Watched() const { return Watch(mark_); }

private:
    std::shared_ptr<const char> mark_ = std::make_shared<const char>('\0');
};

}  // namespace tarnwick
