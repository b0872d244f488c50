/*
 * Tests how the program settles on its interface language and finds its texts. DecideLanguage is
 * checked as a pure function of the stored code, the user's default and the catalogue's listing.
 * The LanguageChoice fixture then runs ChooseLanguage and SetLanguage against a stored setting
 * kept in a temporary XDG folder, with 1033 and 1041 listed. Other tests cover the menu's offered
 * languages, mapping locale names and environment variables to codes, and reading texts from
 * per-language files with English as the fallback.
 */
#include <gtest/gtest.h>

#include "XdgScope.h"
#include "platform/AppIdentity.h"
#include "platform/AppSettings.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"

namespace vellomir {
namespace {

// Marks each code with the flag 1, the only flag value that counts as listed (the last
// StartUpDecision case shows that 0 does not).
std::map<int, int> Listed(std::initializer_list<int> lcids) {
    std::map<int, int> listed;
    for (int lcid : lcids)
        listed[lcid] = 1;
    return listed;
}

// Each case gives the stored code (0 meaning none stored yet), the user's default, the listing,
// the expected current language, and what must be written back; nullopt means nothing is written.
TEST(Languages, StartUpDecision) {
    const struct {
        int stored, userDefault;
        std::map<int, int> listed;
        int current;
        std::optional<int> store;
    } cases[] = {
        // First start: the user's language when listed, else English.
        {0, 1041, Listed({1033, 1041}), 1041, 1041},
        {0, 1031, Listed({1033, 2052}), 1033, 1033},
        // A stored language stays while it is listed, and is replaced by English when it no longer is.
        {1033, 2052, Listed({1033, 2052}), 1033, std::nullopt},
        {2052, 1033, Listed({1033, 1041}), 1033, 1033},
        // No catalogue languages at all.
        {0, 2052, {}, 1033, 1033},
        {1041, 1041, {}, 1033, 1033},
        // A flag other than 1 does not list a language.
        {1041, 1041, {{1041, 0}}, 1033, 1033},
    };
    for (const auto& c : cases) {
        // DecideLanguage reads no settings itself, so every combination can be tried without
        // touching the environment.
        LanguageDecision d = DecideLanguage(c.stored, c.userDefault, c.listed);
        EXPECT_EQ(d.current, c.current) << c.stored << " " << c.userDefault;
        EXPECT_EQ(d.store, c.store) << c.stored << " " << c.userDefault;
    }
}

TEST(Languages, MenuOffersListedTableLanguagesInTableOrder) {
    // 9999 is not in the program's table and is dropped, even though it is listed.
    auto offered = OfferedLanguages(Listed({1058, 1033, 9999}));
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].lcid, 1033);
    EXPECT_STREQ(offered[0].name, "English");
    EXPECT_EQ(offered[1].lcid, 1058);
    // The order follows the table, not the map: the map's ascending keys would start with 1028,
    // yet 2052 comes first.
    EXPECT_EQ(OfferedLanguages(Listed({1033, 2052, 1028, 1041, 1042, 1058})).front().lcid, 2052);
    EXPECT_TRUE(OfferedLanguages({}).empty());
}

// The language part of the locale decides, and the codeset and any @modifier are ignored:
// de_DE@euro gives 1031. zh alone gives 2052 while zh_TW gives 1028. C, POSIX, an empty name and
// an unknown language such as zhx all give 0.
TEST(Languages, LocaleNamesGiveLanguageIdentifiers) {
    const std::pair<const char*, int> cases[] = {
        {"zh_CN.UTF-8", 2052},
        {"zh_TW.UTF-8", 1028},
        {"zh", 2052},
        {"ja_JP.eucJP", 1041},
        {"ko_KR", 1042},
        {"uk_UA.UTF-8", 1058},
        {"en_US.UTF-8", 1033},
        {"de_DE@euro", 1031},
        {"C", 0},
        {"POSIX", 0},
        {"", 0},
        {"zhx_CN", 0},
    };
    for (auto [locale, lcid] : cases)
        EXPECT_EQ(LcidForLocale(locale), lcid) << locale;

    // The first entry of a colon-separated LANGUAGE gives the answer: ja_JP gives 1041.
    test::EnvVar language("LANGUAGE", "ja_JP:en_US");
    EXPECT_EQ(UserDefaultUiLanguage(), 1041);
    // With LANGUAGE empty and LC_ALL set to C, the answer still comes from LC_MESSAGES. These
    // EnvVar objects are destroyed in reverse order, so the value of LANGUAGE saved by the outer
    // one is the one finally put back.
    test::EnvVar none("LANGUAGE", "");
    test::EnvVar all("LC_ALL", "C");
    test::EnvVar messages("LC_MESSAGES", "ko_KR.UTF-8");
    EXPECT_EQ(UserDefaultUiLanguage(), 1042);
}

class LanguageChoice : public testing::Test {
protected:
    // Lists English and 1041 as the catalogue's languages, so 2052 and 1031 count as unlisted in
    // these tests.
    void SetUp() override {
        AppIdentity::Instance().ClearLanguages();
        for (int lcid : {1033, 1041})
            AppIdentity::Instance().AddLanguage(lcid);
    }
    // Resets the shared language state and the hook so that later tests start in English with no
    // hook set.
    void TearDown() override {
        AppIdentity::Instance().ClearLanguages();
        SetCurrentLanguage(kEnglish);
        SetLanguageChangedHook(nullptr);
    }
    // The stored language lives under the temporary config folder, so each test starts with
    // nothing stored.
    test::XdgScope xdg;
};

TEST_F(LanguageChoice, FirstStartStoresTheChoice) {
    // First start with a listed user default: it becomes current and is stored.
    EXPECT_EQ(ChooseLanguage(1041), 1041);
    EXPECT_EQ(CurrentLanguage(), 1041);
    EXPECT_EQ(ReadLanguage(), 1041);

    // Storing 0 makes the next ChooseLanguage a first start again; 1031 is not listed, so English
    // is chosen and stored.
    WriteLanguage(0);
    EXPECT_EQ(ChooseLanguage(1031), 1033);
    EXPECT_EQ(ReadLanguage(), 1033);
}

TEST_F(LanguageChoice, StoredLanguageNoLongerListedBecomesEnglish) {
    ReadLanguage();
    WriteLanguage(2052);
    // 2052 is not listed in this fixture, so the stored code is replaced by English on disk as
    // well.
    EXPECT_EQ(ChooseLanguage(1041), 1033);
    EXPECT_EQ(ReadLanguage(), 1033);
}

TEST_F(LanguageChoice, SetLanguageStoresAndTellsTheWindow) {
    ReadLanguage();
    std::vector<int> seen;
    // The hook records -1 unless CurrentLanguage already equals the code it is given, so seen ==
    // {1041} shows the current language is set before the single call.
    SetLanguageChangedHook([&](int lcid) { seen.push_back(CurrentLanguage() == lcid ? lcid : -1); });
    SetLanguage(1041);
    EXPECT_EQ(CurrentLanguage(), 1041);
    EXPECT_EQ(ReadLanguage(), 1041);
    EXPECT_EQ(seen, std::vector<int>{1041});
}

TEST(LanguageTexts, LookupFollowsTheCurrentLanguage) {
    test::TempDir dir;
    // Files are looked up as language/<code>.lan under the given folder, and a UTF-8 byte order
    // mark is accepted.
    dir.Write("language/1033.lan", "[LAN]\n17=Version\n");
    dir.Write("language/2052.lan", "\xEF\xBB\xBF[LAN]\n17=版本\n");
    EXPECT_EQ(ReadLanguageText(dir.path(), 1033, 17), "Version");
    EXPECT_EQ(ReadLanguageText(dir.path(), 2052, 17), "版本");
    // A missing id, a missing file and a section other than the default all give an empty text.
    EXPECT_EQ(ReadLanguageText(dir.path(), 2052, 18), "");
    EXPECT_EQ(ReadLanguageText(dir.path(), 1041, 17), "");
    EXPECT_EQ(ReadLanguageText(dir.path(), 1033, 17, "OTHER"), "");

    // GetText reads the shipped files of the program folder.
    SetCurrentLanguage(1033);
    const std::string english = GetText(kTextVersionPrefix);
    SetCurrentLanguage(2052);
    const std::string chinese = GetText(kTextVersionPrefix);
    // Resets to English before the expectations so that later tests do not run in Chinese.
    SetCurrentLanguage(kEnglish);
    EXPECT_FALSE(english.empty());
    EXPECT_FALSE(chinese.empty());
    EXPECT_NE(english, chinese);
}

// A text the current language does not give comes from the English file; only a text neither file has
// is empty.
TEST(LanguageTexts, MissingTextsFallBackToEnglish) {
    test::TempDir dir;
    dir.Write("language/1033.lan", "[LAN]\n17=Version\n61=Profile\n62=Only English\n");
    dir.Write("language/2052.lan", "\xEF\xBB\xBF[LAN]\n17=版本\n61=\n");
    // The explicit length keeps the embedded NUL bytes that would otherwise end the string
    // literal.
    dir.Write("language/1041.lan", std::string("\0\x01garbled\xFF[LA", 14));
    struct Case {
        int lcid;
        int id;
        const char* text;
    };
    // An empty value (61= in the 2052 file) counts as missing and falls back to English, as do a
    // garbled file and a missing file.
    const Case cases[] = {
        {2052, 17, "版本"},          // the language's own text
        {2052, 62, "Only English"},  // missing in the language's file
        {2052, 61, "Profile"},       // empty there
        {1041, 61, "Profile"},       // garbled file
        {1042, 61, "Profile"},       // no file at all
        {2052, 99, ""},              // in neither file
        {1033, 99, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookUpText(dir.path(), c.lcid, c.id), c.text) << c.lcid << " " << c.id;
}

}  // namespace
}  // namespace vellomir
