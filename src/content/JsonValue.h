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

namespace tarnwick {

// A value inside a content file that knows where it came from, so that every complaint
// names the file and the field ("assets/content/colors.json: carColors[2].hue: expected a number").
// The field's path is only worked out for a complaint: reading a good file builds no text.
class JsonValue {
public:
    // Reads and parses the whole file.
    static JsonValue Load(const std::filesystem::path& path);
    // Parses the text of a file; file is the name the messages give.
    static JsonValue Parse(std::string_view text, const std::string& file);

    JsonValue operator[](std::string_view key) const;
    bool Has(std::string_view key) const;
    std::vector<JsonValue> Items() const;

    std::string String() const;
    float Float() const;
    int Int() const;
    bool Bool() const;
    Vector2 Vec2() const;
    Vector3 Vec3() const;
    Color Colour() const;

    // The field's value, or the fallback when the field is absent.
    std::string String(std::string_view key, const std::string& fallback) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    Vector2 Vec2(std::string_view key, Vector2 fallback) const;
    Vector3 Vec3(std::string_view key, Vector3 fallback) const;
    Color Colour(std::string_view key, Color fallback) const;

    [[noreturn]] void Fail(const std::string& problem) const;
    // The field's path within the file ("colors[2].hue"), empty at the top level.
    std::string where() const;
    // The file as the messages name it, escaped for them.
    const std::string& file() const { return document_->file; }
    // The parsed value itself, for a reader written against nlohmann's type.
    const nlohmann::json& raw() const { return *value_; }

private:
    struct Document {
        nlohmann::json root;
        std::string file;
    };

    JsonValue(std::shared_ptr<const Document> document, const nlohmann::json* value)
        : document_(std::move(document)), value_(value) {}
    [[noreturn]] void FailAt(const std::string& where, const std::string& problem) const;
    const nlohmann::json* Find(std::string_view key) const;
    // The field read by read, or the fallback when it is absent.
    template <class T>
    T Or(std::string_view key, T fallback, T (JsonValue::*read)() const) const;
    std::vector<float> Numbers(std::size_t count) const;

    std::shared_ptr<const Document> document_;
    const nlohmann::json* value_;
};

}  // namespace tarnwick
