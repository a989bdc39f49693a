#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarnwick {

// A change notification: a list of callbacks, each taking the changed value by reference.
// It starts with one callback that does nothing. A raise walks the list as it stood when the
// raise began, so callbacks added or removed by a callback take effect from the next raise.
template <class T>
class OnValueChanging {
public:
    using Callback = std::function<void(T&)>;
    // Returned by Add and given back to Remove; 0 is never handed out.
    using Token = uint64_t;

    OnValueChanging() {
        Add([](T&) {});
    }

    Token Add(Callback callback) {
        auto next = std::make_shared<std::vector<Entry>>(*entries_);
        next->push_back({++lastToken_, std::move(callback)});
        entries_ = std::move(next);
        return lastToken_;
    }

    // Removes the callback added under that token; an unknown token changes nothing.
    void Remove(Token token) {
        auto next = std::make_shared<std::vector<Entry>>();
        next->reserve(entries_->size());
        for (const Entry& entry : *entries_) {
            if (entry.token != token) next->push_back(entry);
        }
        entries_ = std::move(next);
    }

    void Raise(T& value) const {
        // Holding the list keeps it alive while callbacks replace it.
        std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
        for (const Entry& entry : *snapshot)
            entry.callback(value);
    }

    std::size_t Count() const { return entries_->size(); }

private:
    struct Entry {
        Token token;
        Callback callback;
    };

    std::shared_ptr<const std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    Token lastToken_ = 0;
};

}  // namespace tarnwick
