/*
 * A recursive-descent parser fills JsonValue's private fields directly as its friend. Document
 * parses one value and then allows nothing but whitespace after it; Value dispatches on the first
 * character; and the helpers all advance one shared cursor through the text. A failure anywhere
 * makes the whole parse give nothing, because each helper returns false and every caller stops at
 * once. Lookups on a parsed value fall back to a static null value, so chained indexing through
 * missing keys yields null.
 */
#include "MiniJson.h"

#include <cstdlib>

#include "common/Text.h"

namespace vellomir::test {

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Document() {
        JsonValue value;
        if (!Value(value, 0)) return std::nullopt;
        Blanks();
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    // A value more than 64 levels below the top is refused, which bounds the recursion depth.
    static constexpr int kDeepest = 64;

    void Blanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }
    // Skips whitespace first, so separators may have blanks before them; blanks after them are
    // skipped by the next Take or Value.
    bool Take(char c) {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Matches literally, without skipping whitespace; substr clamps at the end, so a short tail
    // simply fails to match.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // Reads exactly four hex digits into code, so "00e9" gives 0xE9; too few characters or a
    // non-hex character fails.
    bool Hex4(unsigned& code) {
        if (at_ + 4 > text_.size()) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    bool String(std::string& out) {
        if (!Take('"')) return false;
        // Unescaped bytes are copied as they are, so UTF-8 text passes through unchanged; raw
        // control characters below 0x20 are refused.
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char escaped = text_[at_++];
            switch (escaped) {
                case '"':
                case '\\':
                case '/':
                    out += escaped;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (!Hex4(code)) return false;
                    if (code >= 0xD800 && code < 0xDC00) {
                        unsigned low = 0;
                        if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, static_cast<char32_t>(code));
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    bool Number(double& out) {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        const std::size_t digits = at_;
        // Collects a loose run of number characters (a minus only after the first digit position,
        // as in an exponent) and leaves strtod to judge it; the value counts only if strtod used
        // every collected character, so "1.2.3" fails.
        while (at_ < text_.size() &&
               ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == '.' || text_[at_] == 'e' ||
                text_[at_] == 'E' || text_[at_] == '+' || (text_[at_] == '-' && at_ > digits)))
            ++at_;
        // Nothing after the optional minus means there is no number, as with a stray letter or a
        // lone "-".
        if (at_ == digits) return false;
        const std::string number(text_.substr(start, at_ - start));
        char* end = nullptr;
        out = std::strtod(number.c_str(), &end);
        return end == number.c_str() + number.size();
    }

    bool Value(JsonValue& value, int depth) {
        if (depth > kDeepest) return false;
        Blanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            value.kind_ = JsonValue::Kind::kObject;
            // An empty container is accepted right after its opening bracket; otherwise members
            // are read while a comma follows, so a trailing comma fails in the next String or
            // Value.
            if (Take('}')) return true;
            do {
                std::string key;
                JsonValue member;
                if (!String(key) || !Take(':') || !Value(member, depth + 1)) return false;
                if (value.object_.count(key) != 0) return false;  // a key twice is a fault of the writer
                value.object_.emplace(std::move(key), std::move(member));
            } while (Take(','));
            return Take('}');
        }
        if (c == '[') {
            ++at_;
            value.kind_ = JsonValue::Kind::kArray;
            if (Take(']')) return true;
            do {
                JsonValue element;
                if (!Value(element, depth + 1)) return false;
                value.array_.push_back(std::move(element));
            } while (Take(','));
            return Take(']');
        }
        if (c == '"') {
            value.kind_ = JsonValue::Kind::kString;
            return String(value.string_);
        }
        if (Word("true")) {
            value.kind_ = JsonValue::Kind::kBool;
            value.bool_ = true;
            return true;
        }
        if (Word("false")) {
            value.kind_ = JsonValue::Kind::kBool;
            return true;
        }
        // null leaves the value at its default kind, kNull.
        if (Word("null")) return true;
        // Anything else is tried as a number, so an unknown word fails in Number.
        value.kind_ = JsonValue::Kind::kNumber;
        return Number(value.number_);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// A missing key, or any key on a non-object (whose map is empty), returns one shared null value,
// so value["a"]["b"] yields null instead of failing.
const JsonValue& JsonValue::operator[](const std::string& key) const {
    static const JsonValue kNothing;
    const auto it = object_.find(key);
    return it == object_.end() ? kNothing : it->second;
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    static const JsonValue kNothing;
    // The same holds for an index past the end or on a non-array.
    return index < array_.size() ? array_[index] : kNothing;
}

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
    return JsonParser(text).Document();
}

}  // namespace vellomir::test
