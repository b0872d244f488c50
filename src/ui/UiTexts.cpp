#include "ui/UiTexts.h"

#include "common/FileIo.h"
#include "common/Text.h"
#include "texts/IniReader.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {
// Language files are a few kilobytes; anything near this is not one.
constexpr std::size_t kMaxLanguageFileBytes = std::size_t{16} << 20;

// Adds every named text of the file that `texts` lacks or holds empty.
void ReadTexts(const std::filesystem::path& file, std::unordered_map<int, std::string>& texts) {
    auto bytes = ReadWholeFile(file, kMaxLanguageFileBytes);
    if (!bytes) return;
    // The section is read in one pass: a look-up per text would scan the file once for each.
    const auto values = ReadIniSection(DecodeIniBytes(*bytes), kTextSection);
    for (TextId id : kAllTextIds) {
        std::string& slot = texts[id];
        if (!slot.empty()) continue;
        if (auto it = values.find(std::to_string(id)); it != values.end()) {
            slot = TruncateCodePoints(it->second, kMaxIniValueChars);
        }
    }
}

}  // namespace

std::shared_ptr<const TextTable> LoadTextTable(const std::filesystem::path& programFolder, int lcid) {
    auto table = std::make_shared<TextTable>();
    table->lcid = lcid;
    ReadTexts(LanguageFile(programFolder, lcid), table->texts);
    // What the language does not give comes from English, as GetText does it.
    if (lcid != kEnglish) ReadTexts(LanguageFile(programFolder, kEnglish), table->texts);
    return table;
}

std::string UiTexts::Text(int id) const {
    std::shared_ptr<const TextTable> table;
    {
        std::lock_guard lock(mutex_);
        table = table_;
    }
    if (!table) return {};
    auto it = table->texts.find(id);
    return it == table->texts.end() ? std::string() : it->second;
}

int UiTexts::Language() const {
    std::lock_guard lock(mutex_);
    return table_ ? table_->lcid : 0;
}

void UiTexts::Install(std::shared_ptr<const TextTable> table) {
    std::lock_guard lock(mutex_);
    table_ = std::move(table);
}

}  // namespace vellomir
