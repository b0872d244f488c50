#pragma once
// A small JSON writer for the --json output: objects, arrays, strings, integers, booleans and null,
// indented by two spaces per level. Keys keep the order they are written in.

#include <string>
#include <string_view>
#include <vector>

namespace vellomir {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The key of the next value inside an object.
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view value);
    JsonWriter& Int(long long value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    // Key and value in one call.
    JsonWriter& Field(std::string_view key, std::string_view value) { return Key(key).String(value); }
    JsonWriter& Field(std::string_view key, const char* value) { return Key(key).String(value); }
    JsonWriter& Field(std::string_view key, const std::string& value) { return Key(key).String(value); }
    JsonWriter& Field(std::string_view key, int value) { return Key(key).Int(value); }
    JsonWriter& Field(std::string_view key, long long value) { return Key(key).Int(value); }
    JsonWriter& Field(std::string_view key, bool value) { return Key(key).Bool(value); }

    // The document so far, ending with a line feed once the outermost value is closed.
    const std::string& Text() const { return text_; }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void Indent();

    std::string text_;
    struct Level {
        bool object = false;
        bool empty = true;
    };
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

// A string as a JSON literal with its quotes. Text that is not valid UTF-8 has its bytes written as
// \u00XX escapes, so the output is always valid JSON.
std::string JsonQuote(std::string_view text);

}  // namespace vellomir
