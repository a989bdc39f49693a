#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarnwick {

// Parses the text of a content file, stricter than nlohmann's own parser: a key given twice in
// one object is an error (the library would keep the last), and a syntax error names the line
// and column. Either throws ContentError, one line naming the file.
class JsonParser final : public nlohmann::json::json_sax_t {
public:
    using json = nlohmann::json;

    // file is the name the messages show.
    static json Parse(std::string_view text, const std::string& file);

    // The events of nlohmann's SAX parser; each answers false to stop it at a fault.
    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(json::number_integer_t value) override;
    bool number_unsigned(json::number_unsigned_t value) override;
    bool number_float(json::number_float_t value, const json::string_t& text) override;
    bool string(json::string_t& value) override;
    bool binary(json::binary_t& value) override;
    bool start_object(std::size_t elements) override;
    bool key(json::string_t& key) override;
    bool end_object() override;
    bool start_array(std::size_t elements) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const json::exception& error) override;

private:
    // An open object or list, and for an object the key whose value comes next and the
    // place that value goes.
    struct Open {
        json* container;
        const std::string* key;
        json* slot;
    };

    explicit JsonParser(std::string_view text) : text_(text) {}
    json* Place(json&& value);
    bool Enter(json&& container);
    std::string PathTo(const std::string& key) const;
    std::string Position(std::size_t position) const;

    std::string_view text_;
    json root_;
    std::vector<Open> open_;
    std::string fault_;
};

}  // namespace tarnwick
