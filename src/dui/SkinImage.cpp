/*
 * Loads a skin picture as a strip of equal-width frames and draws one frame at a time. Decoded
 * pictures are shared through the pixmap cache. The cache key holds the file's path, size and
 * modification time, so a file that has changed on disk is decoded afresh. ButtonFrame maps a
 * button's state to a frame index, and LoadIconFromFile resolves icon files through the same skin
 * lookup.
 */
#include "dui/SkinImage.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "dui/MRender.h"
#include "dui/Manager.h"

namespace DUI {

bool SkinImage::Load(const std::string& name, int frames) {
    Clear();
    frames_ = std::max(1, frames);
    const std::filesystem::path path = Manager::FindSkinFile(name);
    if (path.empty()) return false;
    const QString file = QString::fromStdString(path.string());
    const QFileInfo info(file);
    // Pictures are shared through the pixmap cache like QPixmap::load shares them (buttons repeat
    // theirs), but decoded into an image that becomes the pixmap in place: QPixmap::load converts a
    // copy, holding the picture twice while it loads.
    const QString key = QStringLiteral("vellomir-skin:%1:%2:%3")
                            .arg(file)
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        QImageReader reader(file);
        QImage image = reader.read();
        if (image.isNull()) return false;
        pixmap = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(key, pixmap);
    }
    // Each frame must be at least one pixel wide. When this check fails, the pixmap stays null.
    if (pixmap.width() < frames_) return false;
    pixmap_ = pixmap;
    return true;
}

void SkinImage::Clear() {
    pixmap_ = QPixmap();
    frames_ = 1;
}

QSize SkinImage::FrameSize() const {
    if (pixmap_.isNull()) return {};
    // The frame width uses integer division: a strip 100 pixels wide with 3 frames gives frames 33
    // wide, and the rightmost column is never drawn.
    return {pixmap_.width() / frames_, pixmap_.height()};
}

void SkinImage::DrawFrame(QPainter& painter, const QRectF& target, int frame) const {
    if (pixmap_.isNull()) return;
    const int index = std::clamp(frame, 0, frames_ - 1);
    const QSize size = FrameSize();
    painter.drawPixmap(target, pixmap_, QRectF(index * size.width(), 0, size.width(), size.height()));
}

int ButtonFrame(bool enabled, bool hover, bool pressed, bool checked, int frames) {
    int frame = !enabled ? 3 : pressed ? 2 : hover ? 1 : 0;
    // With fewer than four frames, the state is capped at the last frame: in a two-frame image,
    // disabled (3) draws frame 1.
    if (frames < 4) frame = std::min(frame, frames - 1);
    // The checked offset needs all eight frames. An image with four to seven frames shows checked
    // buttons like unchecked ones.
    if (checked && frames >= 8) frame += 4;
    return frame;
}

QIcon MRender::LoadIconFromFile(const std::string& name) {
    std::filesystem::path path = Manager::FindSkinFile(name);
    std::error_code ec;
    // A name found in no skin folder is still used as a path when it is absolute and names an
    // existing regular file. The error_code overload makes a failing check return false instead of
    // throwing.
    if (path.empty() && std::filesystem::path(name).is_absolute() &&
        std::filesystem::is_regular_file(name, ec))
        path = name;
    if (path.empty()) return {};
    const QIcon icon(QString::fromStdString(path.string()));
    // A file Qt cannot read as an icon gives a null icon, not an empty one that draws nothing.
    return icon.availableSizes().isEmpty() && icon.pixmap(16, 16).isNull() ? QIcon() : icon;
}

}  // namespace DUI
