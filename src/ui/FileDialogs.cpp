/*
 * Shows a Qt open or save dialog for a file request or, while a test has set a responder, asks
 * that responder instead. Both answers go through the same checks: an empty path counts as
 * cancelled, and a saved name without an extension gets the request's default suffix. The
 * responder lives in one function-local static that ScopedFileDialogResponder sets on construction
 * and empties on destruction.
 */
#include "ui/FileDialogs.h"

#include <QFileDialog>

namespace vellomir {

namespace {

FileDialogResponder& Responder() {
    // A single responder is shared by all calls; an empty std::function means none is set.
    static FileDialogResponder responder;
    return responder;
}

}  // namespace

std::filesystem::path WithDefaultSuffix(std::filesystem::path file, const std::string& defaultSuffix) {
    // For example, "keys" with suffix "xml" becomes "keys.xml", while "keys.txt" stays as it is.
    // An empty path or an empty suffix leaves the name unchanged.
    if (!file.empty() && !file.has_extension() && !defaultSuffix.empty()) file += "." + defaultSuffix;
    return file;
}

std::optional<std::filesystem::path> ChooseFile(QWidget* parent, const FileDialogRequest& request) {
    std::optional<std::filesystem::path> chosen;
    // A set responder takes the place of the dialog entirely, so tests never open a window.
    if (Responder()) {
        chosen = Responder()(request);
    } else {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(request.kind == FileDialogKind::kSave ? QFileDialog::AcceptSave
                                                                   : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.kind == FileDialogKind::kSave ? QFileDialog::AnyFile
                                                                 : QFileDialog::ExistingFile);
        dialog.setNameFilter(QString::fromStdString(request.filter));
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
        // A cancelled dialog leaves `chosen` empty.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = std::filesystem::path(dialog.selectedFiles().front().toStdString());
    }
    // A responder that answers with an empty path is treated like a cancel.
    if (!chosen || chosen->empty()) return std::nullopt;
    if (request.kind == FileDialogKind::kSave)
        return WithDefaultSuffix(std::move(*chosen), request.defaultSuffix);
    return chosen;
}

ScopedFileDialogResponder::ScopedFileDialogResponder(FileDialogResponder responder) {
    Responder() = std::move(responder);
}

ScopedFileDialogResponder::~ScopedFileDialogResponder() {
    // Clearing rather than restoring means an inner scoped responder also ends an outer one.
    Responder() = {};
}

}  // namespace vellomir
