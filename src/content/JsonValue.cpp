#include "content/JsonValue.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "content/ContentError.h"
#include "content/JsonParser.h"
#include "content/JsonPath.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

JsonValue JsonValue::Load(const std::filesystem::path& path) {
    std::error_code ignored;
    std::ifstream in(path, std::ios::binary);
    // A folder or a pipe at the name would read as nothing, or never end.
    if (!std::filesystem::is_regular_file(path, ignored) || !in) {
        throw ContentError(MessageText::Value(path.string()) + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError(MessageText::Value(path.string()) + ": cannot be read");
    return Parse(text.str(), path.string());
}

JsonValue JsonValue::Parse(std::string_view text, const std::string& file) {
    std::string name = MessageText::Value(file);
    nlohmann::json root = JsonParser::Parse(text, name);
    auto document = std::make_shared<const Document>(Document{std::move(root), std::move(name)});
    const nlohmann::json* top = &document->root;
    return JsonValue(std::move(document), top);
}

void JsonValue::Fail(const std::string& problem) const {
    FailAt(where(), problem);
}

void JsonValue::FailAt(const std::string& where, const std::string& problem) const {
    throw ContentError(file() + ": " + (where.empty() ? "top level" : where) + ": " + problem);
}

// Searched for in the document, so that a good file never pays for it.
std::string JsonValue::where() const {
    struct Visit {
        const nlohmann::json* node;
        std::size_t parent;
        std::string_view key;  // empty in a list
        std::size_t index;
    };
    std::vector<Visit> visits{{&document_->root, 0, {}, 0}};
    std::size_t found = 0;
    for (; found < visits.size() && visits[found].node != value_; ++found) {
        const nlohmann::json& node = *visits[found].node;
        if (node.is_object()) {
            for (auto child = node.begin(); child != node.end(); ++child)
                visits.push_back({&*child, found, child.key(), 0});
        } else if (node.is_array()) {
            for (std::size_t i = 0; i < node.size(); ++i)
                visits.push_back({&node[i], found, {}, i});
        }
    }
    std::vector<const Visit*> chain;
    for (std::size_t at = found; at != 0 && at < visits.size(); at = visits[at].parent)
        chain.push_back(&visits[at]);
    std::string path;
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        if (visits[(*step)->parent].node->is_array()) {
            JsonPath::AddIndex(path, (*step)->index);
        } else {
            JsonPath::AddKey(path, (*step)->key);
        }
    }
    return path;
}

const nlohmann::json* JsonValue::Find(std::string_view key) const {
    if (!value_->is_object()) return nullptr;
    auto found = value_->find(key);
    return found == value_->end() ? nullptr : &*found;
}

JsonValue JsonValue::operator[](std::string_view key) const {
    if (!value_->is_object()) Fail("expected an object");
    const nlohmann::json* found = Find(key);
    if (found == nullptr) {
        std::string at = where();
        JsonPath::AddKey(at, key);
        FailAt(at, "is missing");
    }
    return JsonValue(document_, found);
}

bool JsonValue::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::vector<JsonValue> JsonValue::Items() const {
    if (!value_->is_array()) Fail("expected a list");
    std::vector<JsonValue> items;
    items.reserve(value_->size());
    for (const nlohmann::json& item : *value_)
        items.push_back(JsonValue(document_, &item));
    return items;
}

std::string JsonValue::String() const {
    if (!value_->is_string()) Fail("expected a text");
    return value_->get<std::string>();
}

float JsonValue::Float() const {
    if (!value_->is_number()) Fail("expected a number");
    double number = value_->get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail("is out of range");
    return static_cast<float>(number);
}

int JsonValue::Int() const {
    constexpr int64_t kLeast = std::numeric_limits<int>::min();
    constexpr int64_t kMost = std::numeric_limits<int>::max();
    bool inRange = false;
    if (value_->is_number_unsigned()) {
        // nlohmann keeps non-negative integers unsigned: compare them so, never cast them.
        inRange = value_->get<uint64_t>() <= static_cast<uint64_t>(kMost);
    } else if (value_->is_number_integer()) {
        inRange = value_->get<int64_t>() >= kLeast && value_->get<int64_t>() <= kMost;
    } else if (!value_->is_number_float() ||
               !(std::fabs(value_->get<double>()) > static_cast<double>(kMost))) {
        // Integers past the 64-bit range arrive as floating point: those are out of range.
        Fail("expected a whole number");
    }
    if (!inRange) {
        Fail("is out of range (" + std::to_string(kLeast) + " to " + std::to_string(kMost) + ")");
    }
    return static_cast<int>(value_->get<int64_t>());
}

bool JsonValue::Bool() const {
    if (!value_->is_boolean()) Fail("expected true or false");
    return value_->get<bool>();
}

std::vector<float> JsonValue::Numbers(std::size_t count) const {
    if (!value_->is_array() || value_->size() != count) {
        Fail("expected a list of " + std::to_string(count) + " numbers");
    }
    std::vector<float> numbers;
    for (const JsonValue& item : Items())
        numbers.push_back(item.Float());
    return numbers;
}

Vector2 JsonValue::Vec2() const {
    auto n = Numbers(2);
    return Vector2(n[0], n[1]);
}

Vector3 JsonValue::Vec3() const {
    auto n = Numbers(3);
    return Vector3(n[0], n[1], n[2]);
}

Color JsonValue::Colour() const {
    auto n = Numbers(4);
    return Color(n[0], n[1], n[2], n[3]);
}

template <class T>
T JsonValue::Or(std::string_view key, T fallback, T (JsonValue::*read)() const) const {
    const nlohmann::json* found = Find(key);
    return found != nullptr ? (JsonValue(document_, found).*read)() : fallback;
}

std::string JsonValue::String(std::string_view key, const std::string& fallback) const {
    return Or<std::string>(key, fallback, &JsonValue::String);
}

float JsonValue::Float(std::string_view key, float fallback) const {
    return Or(key, fallback, &JsonValue::Float);
}

bool JsonValue::Bool(std::string_view key, bool fallback) const {
    return Or(key, fallback, &JsonValue::Bool);
}

Vector2 JsonValue::Vec2(std::string_view key, Vector2 fallback) const {
    return Or(key, fallback, &JsonValue::Vec2);
}

Vector3 JsonValue::Vec3(std::string_view key, Vector3 fallback) const {
    return Or(key, fallback, &JsonValue::Vec3);
}

Color JsonValue::Colour(std::string_view key, Color fallback) const {
    return Or(key, fallback, &JsonValue::Colour);
}

}  // namespace tarnwick
