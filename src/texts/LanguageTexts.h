#pragma once
// Text lookup: every visible text of the program is a number in section "LAN" of the current
// language's file <program folder>/language/<LCID>.lan. Files are read anew for every lookup, so a
// switch of language or an edited file shows at the next lookup.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vellomir {

inline constexpr const char* kTextSection = "LAN";

// A source of texts by number, for code that formats texts without reading language files itself
// (GetText in the program, a table in tests).
using TextLookup = std::function<std::string(int number)>;

// The language file of an LCID below a program folder.
std::filesystem::path LanguageFile(const std::filesystem::path& programFolder, int lcid);

// Text `id` of `section` in the file of `lcid` below `programFolder`; empty when the file, section or
// text is missing. At most 259 characters.
std::string ReadLanguageText(const std::filesystem::path& programFolder, int lcid, int id,
                             std::string_view section = kTextSection);

// Text `id` of `section` for `lcid` below `programFolder`; a text the language's file does not give
// (the file is missing, unreadable or garbled, or lacks the number, or the value is empty) is taken
// from the English file (1033.lan). Empty only when neither file has it.
std::string LookUpText(const std::filesystem::path& programFolder, int lcid, int id,
                       std::string_view section = kTextSection);

// Text `id` of the current language, from the program folder, falling back to English as LookUpText.
std::string GetText(int id, std::string_view section = kTextSection);

}  // namespace vellomir
