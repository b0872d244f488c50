/*
 * Reads and edits settings text held in memory, without touching any file. ForEachLine splits the
 * text into Line ranges, SplitLine turns one line into a trimmed name and value, and FindLine
 * picks the first line whose name matches without regard to ASCII case. FindSetting and
 * ReplaceSetting both build on FindLine, so reading and writing always agree on which line holds a
 * name.
 */
#include "platform/SettingsFile.h"

#include "common/Text.h"

namespace vellomir {

namespace {

struct Line {
    std::size_t begin = 0;  // first byte of the line
    std::size_t end = 0;    // one past the last byte before the line break
    std::size_t next = 0;   // first byte of the following line
};

// Calls visit(line) for every line until it returns true; returns the line it stopped at.
template <typename Visit>
std::optional<Line> ForEachLine(std::string_view text, Visit visit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        // "\r\n", a lone '\r' and a lone '\n' each end one line; a last line without a break ends
        // at the text's end, and empty text visits nothing.
        std::size_t brk = text.find_first_of("\r\n", pos);
        line.end = brk == std::string_view::npos ? text.size() : brk;
        line.next = line.end;
        if (line.next < text.size() && text[line.next] == '\r') ++line.next;
        if (line.next < text.size() && text[line.next] == '\n') ++line.next;
        if (visit(line)) return line;
        pos = line.next;
    }
    return std::nullopt;
}

bool SameName(std::string_view a, std::string_view b) {
    return ToLowerAscii(a) == ToLowerAscii(b);
}

// The name and value of a "name=value" line; nothing for any other line.
std::optional<std::pair<std::string_view, std::string_view>> SplitLine(std::string_view line) {
    std::string_view trimmed = TrimAscii(line);
    if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';') return std::nullopt;
    // The first '=' splits, so "a = b=c" gives name "a" and value "b=c".
    std::size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return std::make_pair(TrimAscii(trimmed.substr(0, eq)), TrimAscii(trimmed.substr(eq + 1)));
}

std::optional<Line> FindLine(std::string_view text, std::string_view name) {
    return ForEachLine(text, [&](const Line& line) {
        auto pair = SplitLine(text.substr(line.begin, line.end - line.begin));
        return pair && SameName(pair->first, name);
    });
}

}  // namespace

std::optional<std::string> FindSetting(std::string_view fileText, std::string_view name) {
    auto line = FindLine(fileText, name);
    if (!line) return std::nullopt;
    // SplitLine cannot fail here, because FindLine only stops at a line it could split.
    return std::string(SplitLine(fileText.substr(line->begin, line->end - line->begin))->second);
}

std::string ReplaceSetting(std::string_view fileText, std::string_view name, std::string_view value) {
    std::string entry = std::string(name) + "=" + std::string(value);
    std::string out;
    if (auto line = FindLine(fileText, name)) {
        // Only begin..end is replaced: the line's break and everything after it are kept, while
        // its old spacing and name spelling give way to `entry`; e.g. "A = 1\r\nb=2" with a set to
        // 5 becomes "a=5\r\nb=2".
        out.append(fileText.substr(0, line->begin));
        out += entry;
        out.append(fileText.substr(line->end));
        return out;
    }
    out.append(fileText);
    // A break is added only when the text does not already end in one, so "x=1" plus y=2 gives
    // "x=1\ny=2\n", and empty text gives "y=2\n".
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += '\n';
    out += entry;
    out += '\n';
    return out;
}

bool IsStorableSettingName(std::string_view name) {
    return !TrimAscii(name).empty() && TrimAscii(name) == name &&
           name.find_first_of(std::string_view("=\r\n\0", 4)) == std::string_view::npos && name[0] != '#' &&
           name[0] != ';';
}

bool IsStorableSettingValue(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace vellomir
