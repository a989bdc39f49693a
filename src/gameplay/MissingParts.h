#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The authored parts a component lacks, gathered by name so that one warning line says them all.
class MissingParts {
public:
    void Note(bool present, std::string_view name);
    bool empty() const { return names_.empty(); }
    // The missing parts' names, in the order noted, separated by commas.
    const std::string& names() const { return names_; }

private:
    std::string names_;
};

}  // namespace tarnwick
