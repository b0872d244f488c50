#pragma once
// Test helpers: a temporary folder removed at the end of its scope, and the folders of the built
// program and of the fixtures. (TestMain.cpp puts HOME and every XDG folder into a sandbox.)

#include <filesystem>
#include <string>
#include <string_view>

namespace vellomir::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes a file below the folder (creating sub-folders) and returns its path.
    std::filesystem::path Write(std::string_view relative, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// The folder of the built programs, holding the shipped data (config.xml, device/, language/).
std::filesystem::path BuiltProgramFolder();
// tests/fixtures in the source tree.
std::filesystem::path FixturesFolder();

}  // namespace vellomir::test
