#include "app/ProgramIcon.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <map>
#include <utility>
#include <vector>

#include "common/Text.h"

namespace vellomir {

namespace {

// The shipped PNG sizes, each decoded when a size it serves is first asked for. An icon built with
// QIcon::addFile decodes every file at once, which at start-up costs more than the window's other
// pictures, while the window system asks for one or two sizes, if any. The choice of file and the
// scaling are those of Qt's own pixmap icons: the smallest file at least as large as asked for, else
// the largest, scaled down (never up) to fit; sizes are listed for the normal mode and off state.
class ShippedSizesIconEngine final : public QIconEngine {
public:
    using Files = std::vector<std::pair<QSize, QString>>;

    explicit ShippedSizesIconEngine(Files files) : files_(std::move(files)) {}

    QIconEngine* clone() const override { return new ShippedSizesIconEngine(*this); }
    QString key() const override { return QStringLiteral("VellomirShippedSizes"); }
    bool isNull() override { return files_.empty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
        for (const auto& file : files_)
            sizes.append(file.first);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const std::size_t index = BestFile(size);
        return index < files_.size() ? FittedSize(files_[index].first, size) : QSize();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const std::size_t index = BestFile(size);
        if (index >= files_.size()) return {};
        const QPixmap& source = Decoded(index);
        if (source.isNull()) return {};
        const QSize fitted = FittedSize(source.size(), size);
        if (fitted == source.size()) return source;
        return source.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
        const QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        if (!picture.isNull()) painter->drawPixmap(rect, picture);
    }

private:
    static int Area(const QSize& size) { return size.width() * size.height(); }

    // The smallest file whose area reaches the asked one, else the largest; files_.size() when none.
    std::size_t BestFile(const QSize& size) const {
        const int wanted = Area(size);
        std::size_t best = files_.size();
        for (std::size_t i = 0; i < files_.size(); ++i) {
            if (best == files_.size()) {
                best = i;
                continue;
            }
            const int area = Area(files_[i].first), bestArea = Area(files_[best].first);
            const bool bigEnough = area >= wanted, bestBigEnough = bestArea >= wanted;
            if (bigEnough != bestBigEnough ? bigEnough : (bigEnough ? area < bestArea : area > bestArea))
                best = i;
        }
        return best;
    }

    // `source` shrunk to fit `bounds` with its aspect kept; never grown.
    static QSize FittedSize(QSize source, const QSize& bounds) {
        if (source.width() > bounds.width() || source.height() > bounds.height())
            source.scale(bounds, Qt::KeepAspectRatio);
        return source;
    }

    const QPixmap& Decoded(std::size_t index) {
        auto it = decoded_.find(index);
        if (it == decoded_.end()) it = decoded_.emplace(index, QPixmap(files_[index].second)).first;
        return it->second;
    }

    Files files_;
    std::map<std::size_t, QPixmap> decoded_;
};

}  // namespace

QIcon LoadProgramIcon(const std::filesystem::path& programFolder) {
    static constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    ShippedSizesIconEngine::Files files;
    for (int size : kSizes) {
        const std::filesystem::path file =
            programFolder / "icons" / "hicolor" / StrFormat("%dx%d", size, size) / "apps" / "vellomir.png";
        const QString name = QString::fromStdString(file.string());
        if (QFile::exists(name)) files.emplace_back(QSize(size, size), name);
    }
    if (files.empty()) return QIcon::fromTheme(QStringLiteral("vellomir"));
    return QIcon(new ShippedSizesIconEngine(std::move(files)));
}

}  // namespace vellomir
