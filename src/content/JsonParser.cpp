/*
 * Builds a JSON tree from the events of nlohmann's SAX parser. Parse feeds the events to one
 * parser object; Place puts each value into the innermost open container, and open_ is the stack
 * of containers not yet closed. A fault is written to fault_ and the event answers false, which
 * ends the run and makes Parse throw.
 */
#include "content/JsonParser.h"

#include <algorithm>

#include "content/ContentError.h"
#include "content/JsonPath.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

// nlohmann's message without its tag and its own (less exact) position:
// "[json.exception.parse_error.101] parse error at line 1, column 3: syntax error ..." gives
// "syntax error ...".
std::string Detail(const std::string& what) {
    const std::size_t tag = what.find("] ");
    std::string detail = tag == std::string::npos ? what : what.substr(tag + 2);
    // Other errors keep their text whole, such as "number overflow ...", which has no position in
    // front to cut.
    if (detail.rfind("parse error", 0) == 0) {
        const std::size_t colon = detail.find(": ");
        if (colon != std::string::npos) detail.erase(0, colon + 2);
    }
    return detail;
}

}  // namespace

nlohmann::json JsonParser::Parse(std::string_view text, const std::string& file) {
    JsonParser parser(text);
    if (!json::sax_parse(text.begin(), text.end(), &parser)) {
        throw ContentError(file + ": " + parser.fault_);
    }
    return std::move(parser.root_);
}

nlohmann::json* JsonParser::Place(json&& value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return &root_;
    }
    Open& top = open_.back();
    if (top.container->is_array()) {
        // Growing the list may move its elements, but none of them is open at this moment, so no
        // pointer in open_ goes stale.
        top.container->push_back(std::move(value));
        return &top.container->back();
    }
    *top.slot = std::move(value);
    return top.slot;
}

bool JsonParser::Enter(json&& container) {
    // The stack must point at the container inside the tree, not at the argument, so that later
    // values land in the result.
    open_.push_back({Place(std::move(container)), nullptr, nullptr});
    return true;
}

bool JsonParser::null() {
    Place(nullptr);
    return true;
}

bool JsonParser::boolean(bool value) {
    Place(value);
    return true;
}

bool JsonParser::number_integer(json::number_integer_t value) {
    Place(value);
    return true;
}

bool JsonParser::number_unsigned(json::number_unsigned_t value) {
    Place(value);
    return true;
}

bool JsonParser::number_float(json::number_float_t value, const json::string_t& /*text*/) {
    Place(value);
    return true;
}

bool JsonParser::string(json::string_t& value) {
    Place(std::move(value));
    return true;
}

bool JsonParser::binary(json::binary_t& value) {
    Place(json::binary(std::move(value)));
    return true;
}

bool JsonParser::start_object(std::size_t /*elements*/) {
    return Enter(json::object());
}

bool JsonParser::key(json::string_t& key) {
    Open& top = open_.back();
    // The entry holds null until its value arrives. The object is a std::map, so the pointers to
    // key and slot survive later insertions.
    auto [slot, added] = top.container->get_ref<json::object_t&>().try_emplace(key);
    if (!added) {
        fault_ = PathTo(key) + ": is given twice";
        return false;
    }
    top.key = &slot->first;
    top.slot = &slot->second;
    return true;
}

bool JsonParser::end_object() {
    open_.pop_back();
    return true;
}

bool JsonParser::start_array(std::size_t /*elements*/) {
    return Enter(json::array());
}

bool JsonParser::end_array() {
    open_.pop_back();
    return true;
}

bool JsonParser::parse_error(std::size_t position, const std::string& /*lastToken*/,
                             const json::exception& error) {
    fault_ =
        Position(position) + ": is not valid JSON: " + MessageText::Value(Detail(error.what()));
    return false;
}

std::string JsonParser::PathTo(const std::string& key) const {
    std::string path;
    // The innermost container is left out, since key is its own. For {"colors": [{"hue": 1, "hue":
    // 2}]} the path grows from "colors" to "colors[0]" and ends as "colors[0].hue".
    for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
        const json& container = *open_[i].container;
        if (container.is_array()) {
            // The element being read is already in the list, so its index is the size less one.
            JsonPath::AddIndex(path, container.size() - 1);
        } else {
            JsonPath::AddKey(path, *open_[i].key);
        }
    }
    JsonPath::AddKey(path, key);
    return path;
}

// The line and column (both from 1, the column in bytes) of the byte the parser stopped at;
// nlohmann counts the position from 1 and one past the end for a text that ends too soon.
std::string JsonParser::Position(std::size_t position) const {
    const std::size_t at = std::min(position == 0 ? 0 : position - 1, text_.size());
    const std::string_view before = text_.substr(0, at);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lineStart =
        before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

}  // namespace tarnwick
