#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

// The text in single quotes, for naming a value in a complaint: escaped and cut, so a name
// from a file can neither break the line nor flood it.
inline std::string Quoted(std::string_view text) {
    return MessageText::Quoted(text);
}

// A value inside a content file that knows where it came from, so that every complaint
// names the file and the field ("assets/content/colors.json: carColors[2].hue: expected a number").
class JsonValue {
public:
    // Reads and parses the whole file.
    static JsonValue Load(const std::filesystem::path& path);
    // Parses the text of a file; file is the name the messages give.
    static JsonValue Parse(std::string_view text, const std::string& file);

    JsonValue operator[](const std::string& key) const;
    bool Has(const std::string& key) const;
    std::vector<JsonValue> Items() const;

    std::string String() const;
    float Float() const;
    int Int() const;
    bool Bool() const;
    Vector2 Vec2() const;
    Vector3 Vec3() const;
    Vector4 Vec4() const;
    Color Colour() const;

    // The field's value, or the fallback when the field is absent.
    std::string String(const std::string& key, const std::string& fallback) const;
    float Float(const std::string& key, float fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    Vector2 Vec2(const std::string& key, Vector2 fallback) const;
    Vector3 Vec3(const std::string& key, Vector3 fallback) const;
    Color Colour(const std::string& key, Color fallback) const;

    bool IsNull() const { return value_->is_null(); }
    bool IsString() const { return value_->is_string(); }
    bool IsObject() const { return value_->is_object(); }
    bool IsList() const { return value_->is_array(); }
    // The keys of an object.
    std::vector<std::string> Keys() const;
    // The same value, named differently in complaints ("Garages#GaragesManager").
    JsonValue At(std::string where) const;

    [[noreturn]] void Fail(const std::string& problem) const;
    // The line Fail would throw, for a fault the game plays on through.
    std::string Complaint(const std::string& problem) const;
    const std::string& where() const { return where_; }
    // The file as the messages name it, escaped for them.
    const std::string& file() const { return file_; }

private:
    JsonValue(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value,
              std::string file, std::string where);
    std::vector<float> Numbers(std::size_t count) const;

    std::shared_ptr<const nlohmann::json> document_;
    const nlohmann::json* value_;
    std::string file_;
    std::string where_;
};

}  // namespace tarnwick
