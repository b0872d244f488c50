#pragma once
// The texts of the current language as the window shows them. The language file is read once per
// language (off the UI thread, see DeviceMainDlg), and every text the program names is kept, so that
// building and rebinding the controls reads memory only. Safe to read from any thread.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vellomir {

// Every named text of one language file.
struct TextTable {
    int lcid = 0;
    std::unordered_map<int, std::string> texts;
};

// Reads the "LAN" texts of `lcid` below `programFolder`; a text the language does not give (missing
// file, missing or empty value) is taken from English, as GetText does; empty when neither has it.
std::shared_ptr<const TextTable> LoadTextTable(const std::filesystem::path& programFolder, int lcid);

class UiTexts {
public:
    // Text `id` of the installed language; empty when the language lacks it.
    std::string Text(int id) const;
    // The language of the installed table (0 before the first).
    int Language() const;
    void Install(std::shared_ptr<const TextTable> table);

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const TextTable> table_;
};

}  // namespace vellomir
