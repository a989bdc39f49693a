#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The data assets of one kind, by name, owned for the whole run and shared by pointer.
template <class T>
class AssetTable {
public:
    T* Find(std::string_view name) const {
        auto found = byName_.find(name);
        return found == byName_.end() ? nullptr : found->second;
    }

    // Answers null when the name is taken.
    T* Add(std::string name, std::unique_ptr<T> asset) {
        if (Find(name) != nullptr) return nullptr;
        T* added = asset.get();
        storage_.push_back(std::move(asset));
        byName_.emplace(std::move(name), added);
        return added;
    }

    std::size_t size() const { return storage_.size(); }
    // In the order they were added.
    const std::vector<std::unique_ptr<T>>& all() const { return storage_; }

private:
    std::vector<std::unique_ptr<T>> storage_;
    std::map<std::string, T*, std::less<>> byName_;
};

}  // namespace tarnwick
