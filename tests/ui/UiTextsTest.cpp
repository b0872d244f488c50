#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "ui/UiTexts.h"

namespace vellomir {
namespace {

// A language the fixture has no file for (German).
constexpr int kLanguageWithoutFile = 1031;

std::string Line(TextId id, const std::string& value) {
    return std::to_string(id) + "=" + value + "\r\n";
}

// The table takes each text from the language, and from English where the language lacks it or holds
// it empty; the first value of a repeated key wins, long values are cut, other sections are not read.
TEST(UiTexts, TableFallsBackToEnglishTextByText) {
    const TextId own = kAllTextIds[0], empty = kAllTextIds[1], missing = kAllTextIds[2],
                 repeated = kAllTextIds[3], longText = kAllTextIds[4], nowhere = kAllTextIds[5];
    test::TempDir folder;
    folder.Write("language/2052.lan", "[Other]\r\n" + Line(missing, "wrong section") + "[LAN]\r\n" +
                                          Line(own, "中文") + Line(empty, "") + Line(repeated, "first") +
                                          Line(repeated, "second") + Line(longText, std::string(300, 'x')));
    folder.Write("language/1033.lan", "[LAN]\r\n" + Line(own, "english own") + Line(empty, "english empty") +
                                          Line(missing, "english missing") + Line(repeated, "english"));

    const auto table = LoadTextTable(folder.path(), kSimplifiedChinese);
    UiTexts texts;
    texts.Install(table);
    EXPECT_EQ(texts.Language(), kSimplifiedChinese);
    const std::pair<TextId, std::string> cases[] = {
        {own, "中文"},       {empty, "english empty"},          {missing, "english missing"},
        {repeated, "first"}, {longText, std::string(259, 'x')}, {nowhere, ""},
    };
    for (const auto& [id, text] : cases)
        EXPECT_EQ(texts.Text(id), text) << id;

    // English itself, and a language without a file, read English only.
    EXPECT_EQ(LoadTextTable(folder.path(), kEnglish)->texts.at(own), "english own");
    EXPECT_EQ(LoadTextTable(folder.path(), kLanguageWithoutFile)->texts.at(missing), "english missing");
}

}  // namespace
}  // namespace vellomir
