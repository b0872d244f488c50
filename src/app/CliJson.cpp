/*
 * Writes the --json output. JsonQuote escapes strings. JsonWriter appends to text_ and keeps one
 * levels_ entry per open object or array. Each entry's empty flag decides whether a comma comes
 * before the next value and whether the closing bracket starts a new line. Key sets afterKey_ so
 * its value follows on the same line with no comma or indent.
 */
#include "app/CliJson.h"

#include "common/Text.h"

namespace vellomir {

std::string JsonQuote(std::string_view text) {
    // Validity is checked once for the whole text. If any part is invalid, every byte of 0x80 or
    // more is escaped, even those of well-formed sequences elsewhere.
    const bool valid = IsValidUtf8(text);
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F || (!valid && byte >= 0x80)) {
                    out += StrFormat("\\u%04x", byte);
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::Indent() {
    text_ += '\n';
    text_.append(levels_.size() * 2, ' ');
}

// A value right after a key stays on the key's line. A top-level value gets nothing. Inside a
// container, every value but the first gets a comma, and each starts on a new line indented for
// the current depth.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) text_ += ',';
    level.empty = false;
    Indent();
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    text_ += bracket;
    levels_.push_back({bracket == '{', true});
}

// A close with nothing open is ignored. An empty container closes on its own line as "{}" or "[]".
// Closing the outermost value appends the final line feed.
void JsonWriter::Close(char bracket) {
    if (levels_.empty()) return;
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) Indent();
    text_ += bracket;
    if (levels_.empty()) text_ += '\n';
}

JsonWriter& JsonWriter::BeginObject() {
    Open('{');
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    Close('}');
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Open('[');
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    text_ += JsonQuote(key);
    text_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    text_ += JsonQuote(value);
    return *this;
}

JsonWriter& JsonWriter::Int(long long value) {
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}

}  // namespace vellomir
