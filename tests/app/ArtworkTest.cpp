// The pictures the shipped data names are there, as PNG files of the sizes they are drawn for: every
// model's device-list picture and main-window picture (at the size its description lays its key
// labels out for), and the program icon in every size a desktop asks for.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>

#include "catalogue/Catalogue.h"
#include "catalogue/DeviceDescription.h"
#include "common/Text.h"
#include "xml/XmlDoc.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const PngSize&) const = default;
};

// The size in a PNG file's header; nothing when the file is missing or no PNG.
std::optional<PngSize> ReadPngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature, kSignature + 8, header) || std::string(header + 12, header + 16) != "IHDR") {
        return std::nullopt;
    }
    auto big = [&](int at) {
        return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
               std::uint32_t{header[at + 2]} << 8 | header[at + 3];
    };
    return PngSize{big(16), big(20)};
}

// image_file's width and height in a description: the size its key places are meant for.
std::optional<PngSize> DescribedPictureSize(const fs::path& description) {
    XmlDoc doc;
    if (!doc.LoadFile(description) || !doc.FindElement("mouse") || !doc.EnterElement() ||
        !doc.FindElement("image_file")) {
        return std::nullopt;
    }
    return PngSize{static_cast<std::uint32_t>(ReadDecimal(doc.GetAttribute("width"))),
                   static_cast<std::uint32_t>(ReadDecimal(doc.GetAttribute("height")))};
}

const fs::path kData = fs::path(VELLOMIR_SOURCE_DIR) / "data";

TEST(ArtworkTest, EveryModelHasItsPicturesAtTheirSizes) {
    Catalogue catalogue;
    ASSERT_TRUE(LoadCatalogue(catalogue, kData, DefaultSkinDeviceFolder(kData), {}));
    ASSERT_FALSE(catalogue.models.empty());
    for (const CatalogueEntry& model : catalogue.models) {
        SCOPED_TRACE(model.name);
        const std::optional<PngSize> listPicture = ReadPngSize(model.image_path);
        ASSERT_TRUE(listPicture.has_value()) << model.image_path;
        EXPECT_GT(listPicture->width, 0u);

        const fs::path description = kData / "device" / (model.description_stem + ".xml");
        const std::optional<ModelDescription> read = ReadModelDescription(description);
        ASSERT_TRUE(read.has_value() && read->mouse_img.has_value()) << description;
        const std::optional<PngSize> picture = ReadPngSize(DefaultSkinDeviceFolder(kData) / *read->mouse_img);
        ASSERT_TRUE(picture.has_value()) << *read->mouse_img;
        EXPECT_EQ(picture, (PngSize{360, 420}));
        EXPECT_EQ(DescribedPictureSize(description), picture);
    }
}

TEST(ArtworkTest, ProgramIconInEverySize) {
    EXPECT_TRUE(fs::is_regular_file(kData / "icons/hicolor/scalable/apps/vellomir.svg"));
    for (std::uint32_t size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
        const fs::path file = kData / StrFormat("icons/hicolor/%ux%u/apps/vellomir.png", size, size);
        EXPECT_EQ(ReadPngSize(file), (PngSize{size, size})) << file;
    }
}

}  // namespace
}  // namespace vellomir
