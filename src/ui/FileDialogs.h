#pragma once
// The open and save dialogs for the program's own files (macro and profile files). A save dialog asks
// before it overwrites a file, and a name chosen without an extension gets the filter's default one.
// Tests answer the dialogs through a responder instead of showing them.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace vellomir {

enum class FileDialogKind { kOpen, kSave };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::kOpen;
    std::string filter;         // as Qt writes it: "Macro (*.xml)"
    std::string defaultSuffix;  // without the dot: "xml"
};

// The chosen file; none when the user cancelled.
std::optional<std::filesystem::path> ChooseFile(QWidget* parent, const FileDialogRequest& request);

// The file name as it is saved: one without an extension gets `defaultSuffix`.
std::filesystem::path WithDefaultSuffix(std::filesystem::path file, const std::string& defaultSuffix);

// Tests: while one exists, ChooseFile asks the responder instead of showing a dialog.
using FileDialogResponder = std::function<std::optional<std::filesystem::path>(const FileDialogRequest&)>;
class ScopedFileDialogResponder {
public:
    explicit ScopedFileDialogResponder(FileDialogResponder responder);
    ~ScopedFileDialogResponder();
    ScopedFileDialogResponder(const ScopedFileDialogResponder&) = delete;
    ScopedFileDialogResponder& operator=(const ScopedFileDialogResponder&) = delete;
};

}  // namespace vellomir
