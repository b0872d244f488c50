#pragma once
// A small JSON reader for tests that check the programs' --json output by its values, not its text:
// objects, arrays, strings (with \u escapes), numbers, true, false and null. A document that is not
// valid JSON (or has anything after its value) gives nothing.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomir::test {

class JsonValue {
public:
    enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::kNull; }

    // Typed reads; a value of another kind reads as false, 0, "" or empty.
    bool AsBool() const { return kind_ == Kind::kBool && bool_; }
    double AsNumber() const { return kind_ == Kind::kNumber ? number_ : 0; }
    long long AsInt() const { return static_cast<long long>(AsNumber()); }
    const std::string& AsString() const { return string_; }
    std::size_t Size() const { return kind_ == Kind::kArray ? array_.size() : object_.size(); }

    // A member or element; a null value when there is none.
    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](std::size_t index) const;
    bool Has(const std::string& key) const { return object_.count(key) != 0; }
    const std::vector<JsonValue>& Elements() const { return array_; }
    const std::map<std::string, JsonValue>& Members() const { return object_; }

    static std::optional<JsonValue> Parse(std::string_view text);

private:
    friend class JsonParser;
    Kind kind_ = Kind::kNull;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> array_;
    std::map<std::string, JsonValue> object_;
};

}  // namespace vellomir::test
