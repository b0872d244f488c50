/*
 * Turns a program folder and LCID into a language file path, reads one numbered text from it with
 * ReadIniString, and retries the English file when another language gives an empty text; GetText
 * supplies the program folder and current language.
 */
#include "texts/LanguageTexts.h"

#include "platform/Folders.h"
#include "texts/IniReader.h"
#include "texts/Languages.h"

namespace vellomir {

std::filesystem::path LanguageFile(const std::filesystem::path& programFolder, int lcid) {
    // Example: folder "/opt/app" and LCID 1041 give "/opt/app/language/1041.lan".
    return programFolder / "language" / (std::to_string(lcid) + ".lan");
}

std::string ReadLanguageText(const std::filesystem::path& programFolder, int lcid, int id,
                             std::string_view section) {
    return ReadIniString(LanguageFile(programFolder, lcid), section, std::to_string(id));
}

std::string LookUpText(const std::filesystem::path& programFolder, int lcid, int id,
                       std::string_view section) {
    std::string text = ReadLanguageText(programFolder, lcid, id, section);
    // When the language is already English, an empty text is not read a second time.
    if (text.empty() && lcid != kEnglish) text = ReadLanguageText(programFolder, kEnglish, id, section);
    return text;
}

std::string GetText(int id, std::string_view section) {
    return LookUpText(GetProgramFolder(), CurrentLanguage(), id, section);
}

}  // namespace vellomir
