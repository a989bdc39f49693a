/*
 * Gives typed, checked access to a parsed JSON document in which each value carries the file name
 * and path that its complaints show. Loading parses the text into one shared document, and
 * indexing or listing hands out further values that point into it with a longer path. The typed
 * readers check the kind and range of the node before converting it, and a mismatch ends in a
 * thrown ContentError. The overloads taking a key and a fallback are built from the presence test,
 * the index operator and the plain reader.
 */
#include "content/JsonValue.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "content/ContentError.h"
#include "content/JsonParser.h"
#include "content/JsonPath.h"
#include "platform/files/FileBytes.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

// value must point into document: the shared pointer held beside it is what keeps the node alive,
// so a JsonValue may outlive the one it was taken from.
JsonValue::JsonValue(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value,
                     std::string file, std::string where)
    : document_(std::move(document)),
      value_(value),
      file_(std::move(file)),
      where_(std::move(where)) {}

JsonValue JsonValue::Load(const std::filesystem::path& path) {
    std::string text;
    std::string error;
    if (!FileBytes::Read(path, text, error)) throw ContentError(error);
    return Parse(text, path.string());
}

JsonValue JsonValue::Parse(std::string_view text, const std::string& file) {
    // Escaped once here, because the parser and every later complaint use the name as it stands.
    std::string name = MessageText::Value(file);
    auto document = std::make_shared<const nlohmann::json>(JsonParser::Parse(text, name));
    // Taken before the move below: arguments are evaluated in no fixed order, so document.get()
    // inside the call could find the pointer already emptied.
    const nlohmann::json* root = document.get();
    return JsonValue(std::move(document), root, std::move(name), "");
}

void JsonValue::Fail(const std::string& problem) const {
    throw ContentError(Complaint(problem));
}

std::string JsonValue::Complaint(const std::string& problem) const {
    return MessageText::Line(file_ + ": " + (where_.empty() ? "top level" : where_) + ": " +
                             problem);
}

JsonValue JsonValue::operator[](const std::string& key) const {
    std::string at = where_;
    JsonPath::AddKey(at, key);
    if (!value_->is_object()) Fail("expected an object");
    auto found = value_->find(key);
    // The temporary value exists only to make the complaint name the absent field:
    // "carColors[2].hue: is missing", whereas a parent of the wrong kind is reported as
    // "carColors[2]".
    if (found == value_->end()) JsonValue(document_, value_, file_, at).Fail("is missing");
    return JsonValue(document_, &*found, file_, at);
}

// False for a value that is no object, so the fallback overloads then answer the fallback instead
// of failing. A key whose value is null counts as present.
bool JsonValue::Has(const std::string& key) const {
    return value_->is_object() && value_->contains(key);
}

std::vector<JsonValue> JsonValue::Items() const {
    if (!value_->is_array()) Fail("expected a list");
    std::vector<JsonValue> items;
    for (std::size_t i = 0; i < value_->size(); ++i) {
        std::string at = where_;
        JsonPath::AddIndex(at, i);
        items.push_back(JsonValue(document_, &(*value_)[i], file_, std::move(at)));
    }
    return items;
}

std::vector<std::string> JsonValue::Keys() const {
    if (!value_->is_object()) Fail("expected an object");
    std::vector<std::string> keys;
    // nlohmann's default object is a sorted map, so the keys come in sorted order, not in the
    // order of the file.
    for (const auto& item : value_->items())
        keys.push_back(item.key());
    return keys;
}

// Paths taken from the result grow from the new name: its field "speed" is reported as
// "Garages#GaragesManager.speed".
JsonValue JsonValue::At(std::string where) const {
    return JsonValue(document_, value_, file_, std::move(where));
}

std::string JsonValue::String() const {
    if (!value_->is_string()) Fail("expected a text");
    return value_->get<std::string>();
}

float JsonValue::Float() const {
    if (!value_->is_number()) Fail("expected a number");
    double number = value_->get<double>();
    // Checked while still a double, since converting one beyond float's range is undefined: 1e39
    // is refused here.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail("is out of range");
    return static_cast<float>(number);
}

int JsonValue::Int() const {
    constexpr int64_t kLeast = std::numeric_limits<int>::min();
    constexpr int64_t kMost = std::numeric_limits<int>::max();
    // The unsigned test must come first, as is_number_integer is true for unsigned values too.
    // 3000000000 is refused by the first branch and -5 accepted by the second; 2.5 and even 2.0
    // are no whole number, while 1e30 leaves inRange false and is reported as out of range.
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
    // The exact length is settled here, so the vector and colour readers can index the result
    // unchecked. A bad element is reported with its own position, such as "position[1]".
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

Vector4 JsonValue::Vec4() const {
    auto n = Numbers(4);
    return Vector4(n[0], n[1], n[2], n[3]);
}

Color JsonValue::Colour() const {
    auto n = Numbers(4);
    return Color(n[0], n[1], n[2], n[3]);
}

// The fallback covers absence only: a field that is present with the wrong kind, null included,
// still throws.
std::string JsonValue::String(const std::string& key, const std::string& fallback) const {
    return Has(key) ? (*this)[key].String() : fallback;
}

float JsonValue::Float(const std::string& key, float fallback) const {
    return Has(key) ? (*this)[key].Float() : fallback;
}

bool JsonValue::Bool(const std::string& key, bool fallback) const {
    return Has(key) ? (*this)[key].Bool() : fallback;
}

Vector2 JsonValue::Vec2(const std::string& key, Vector2 fallback) const {
    return Has(key) ? (*this)[key].Vec2() : fallback;
}

Vector3 JsonValue::Vec3(const std::string& key, Vector3 fallback) const {
    return Has(key) ? (*this)[key].Vec3() : fallback;
}

Color JsonValue::Colour(const std::string& key, Color fallback) const {
    return Has(key) ? (*this)[key].Colour() : fallback;
}

}  // namespace tarnwick
