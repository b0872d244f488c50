/*
 * Tests how a program folder's config.xml is read: LoadAppIdentity fills the process-wide
 * AppIdentity (device name and listed languages), and LoadCatalogue fills a Catalogue's model,
 * mode and slot lists and its software details while reporting each step to recording targets. The
 * CatalogueRead fixture sets English as the current language before each test and clears the
 * singleton's name and languages afterwards, because the singleton outlives each test. The cases
 * cover a two-mode fixture, the forward-only search order, unusable files, path-like file stems
 * and a missing language text.
 */
#include <gtest/gtest.h>

#include "CatalogueTestSinks.h"
#include "TempDir.h"
#include "catalogue/Catalogue.h"
#include "common/Text.h"
#include "platform/AppIdentity.h"
#include "texts/Languages.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using test::SupportedIdentity;

// The skin folder given to LoadCatalogue; model images are joined onto it, as in kSkin /
// "one.png", so it does not need to exist.
const fs::path kSkin = "/skin/device";

fs::path TwoModes() {
    return test::FixturesFolder() / "catalogue" / "two_modes";
}

class CatalogueRead : public testing::Test {
protected:
    // The catalogue title is built from a text of the current language, which is why the expected
    // title reads "Version: v2.3.4".
    void SetUp() override { SetCurrentLanguage(kEnglish); }
    // AppIdentity is one shared instance, so without this reset a later test would start with this
    // test's name and languages.
    void TearDown() override {
        AppIdentity::Instance().SetDeviceName("");
        AppIdentity::Instance().ClearLanguages();
    }
};

TEST_F(CatalogueRead, IdentityTakesLanguagesAndName) {
    // 2052 is missing from the expected map below, which shows that a read replaces the listed
    // languages instead of adding to them.
    AppIdentity::Instance().AddLanguage(2052);  // from an earlier read: replaced
    ASSERT_TRUE(LoadAppIdentity(TwoModes()));
    EXPECT_EQ(AppIdentity::Instance().DeviceName(), "Fixture Mouse");
    EXPECT_EQ(AppIdentity::Instance().ListedLanguages(), (std::map<int, int>{{1033, 1}, {1041, 1}}));
}

TEST_F(CatalogueRead, TwoModesPerModelFillEveryList) {
    Catalogue catalogue;
    test::RecordingTargets targets;
    ASSERT_TRUE(LoadCatalogue(catalogue, TwoModes(), kSkin, targets.Targets()));

    // Three models but four modes: each model gives one entry, and each mode element inside it
    // gives its own mode entry.
    ASSERT_EQ(catalogue.models.size(), 3u);
    CatalogueEntry one;
    one.name = "Test One";
    one.device_type = 7;
    one.description_stem = "one";
    one.image_path = kSkin / "one.png";
    // The whole entry is compared, so every field the model element does not set must stay at its
    // default.
    EXPECT_EQ(catalogue.models[0], one);
    EXPECT_EQ(catalogue.models[1].name, "Test & Two");
    EXPECT_EQ(catalogue.models[1].device_type, 0);  // letters read as 0
    EXPECT_EQ(catalogue.models[1].vendor_id, 0);    // model entries carry no mode fields

    ASSERT_EQ(catalogue.modes.size(), 4u);
    EXPECT_EQ(catalogue.slots, catalogue.modes);
    const CatalogueEntry& cable = catalogue.modes[0];
    const CatalogueEntry& receiver = catalogue.modes[1];
    EXPECT_EQ(cable.name, "Test One");
    EXPECT_EQ(cable.vendor_id, 6699);
    EXPECT_EQ(cable.product_id, 3);
    EXPECT_EQ(cable.state, 0);
    EXPECT_EQ(cable.slot, -1);
    // The receiver mode leaves out vid, dev_id and hid_interface: it keeps the cable mode's values.
    EXPECT_EQ(receiver.mode_value, 1);
    EXPECT_EQ(receiver.mode_description, "receiver");
    EXPECT_EQ(receiver.vendor_id, 6699);
    EXPECT_EQ(receiver.product_id, 4);
    EXPECT_EQ(receiver.device_id, "ONE1");
    EXPECT_EQ(receiver.interface_text, "MI_02");
    // A later model starts afresh: nothing leaks from the model before it.
    EXPECT_EQ(catalogue.modes[2].interface_text, "");
    EXPECT_EQ(catalogue.modes[2].mode_description, "");
    EXPECT_TRUE(catalogue.modes[3].spare.empty());

    // Each identity is vendor, product, model type, mode value and device id, taken from the modes
    // in order; for example, the cable mode gives {6699, 3, 7, 0, "ONE1"}.
    const std::vector<SupportedIdentity> supported = {
        {6699, 3, 7, 0, "ONE1"}, {6699, 4, 7, 1, "ONE1"}, {6699, 5, 0, 0, "TWO2"}, {6699, 6, 0, 1, "TWO3"}};
    EXPECT_EQ(targets.supported, supported);
    // Both clears come before any add, and each add names the image file only, not the path under
    // kSkin; the title comes last.
    const std::vector<std::string> calls = {"clear list",
                                            "clear supported",
                                            "add Test One 7 one.png",
                                            "add Test & Two 0 two.png",
                                            "add Test One Again 7 again.png",
                                            "title Version: v2.3.4"};
    EXPECT_EQ(targets.calls, calls);

    // The version is stored without the "v" that the title puts in front of it.
    EXPECT_EQ(catalogue.software.version, "2.3.4");
    EXPECT_EQ(catalogue.software.website, "https://www.example.com/");
    EXPECT_EQ(catalogue.software.feedback, "https://www.example.com/feedback");
    EXPECT_EQ(catalogue.software.qa, "https://www.example.com/qa");
    EXPECT_EQ(catalogue.software.store, "https://store.example.com/");
    EXPECT_EQ(catalogue.software.upgrade, "http://127.0.0.1:9/update/");
    EXPECT_EQ(catalogue.software.copyright, "Copyright line");
}

// Models 0 and 2 both have type 7; stem "one" shows that the first wins, and an unknown type or an
// empty catalogue gives nullptr.
TEST_F(CatalogueRead, FindModelGivesTheFirstModelOfAType) {
    Catalogue catalogue;
    // Empty targets are enough for a load that reports to no one.
    ASSERT_TRUE(LoadCatalogue(catalogue, TwoModes(), kSkin, {}));
    ASSERT_NE(FindModel(catalogue, 7), nullptr);
    EXPECT_EQ(FindModel(catalogue, 7)->description_stem, "one");
    EXPECT_EQ(FindModel(catalogue, 0)->description_stem, "two");
    EXPECT_EQ(FindModel(catalogue, 101), nullptr);
    EXPECT_EQ(FindModel(Catalogue{}, 7), nullptr);
}

TEST_F(CatalogueRead, FillSupportedReplacesTheListFromTheModes) {
    Catalogue catalogue;
    ASSERT_TRUE(LoadCatalogue(catalogue, TwoModes(), kSkin, {}));
    test::RecordingTargets sink;
    // The stale entry has to disappear: a size of 4 shows the list is replaced, not appended to.
    sink.AddSupported(1, 2, 3, 4, "stale");
    FillSupported(catalogue.modes, sink);
    ASSERT_EQ(sink.supported.size(), 4u);
    EXPECT_EQ(sink.supported[1], (SupportedIdentity{6699, 4, 7, 1, "ONE1"}));
}

// Elements are searched forward only: one placed before an element already found is not seen.
TEST_F(CatalogueRead, SearchOrderPitfalls) {
    const std::string device =
        R"(<device><mouse name="M" device_type="3"><mode vid="1209" pid="1"/></mouse></device>)";
    const std::string languages = R"(<language.info><lan value="1033"/></language.info>)";
    const std::string software = R"(<software caption="Named" version="9"><website url="w"/></software>)";
    // For each arrangement: the device name expected from the software caption, the number of
    // languages and models, and the version.
    const struct {
        const char* what;
        std::string body;
        std::string deviceName;
        std::size_t languages;
        std::size_t models;
        std::string version;
    } cases[] = {
        {"usual order", languages + device + software, "Named", 1, 1, "9"},
        {"software before language.info", software + languages + device, "Vellomir", 1, 1, ""},
        {"software before device", languages + software + device, "Named", 1, 1, ""},
        {"device before language.info", device + languages + software, "Named", 1, 1, "9"},
        {"no software", languages + device, "Vellomir", 1, 1, ""},
        {"nothing inside", "", "Vellomir", 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        // The same three pieces are wrapped in one config root, each time in a different order.
        dir.Write("config.xml", "<?xml version=\"1.0\"?>\n<config>" + c.body + "</config>\n");
        // A reset per case, so "Vellomir" is what a read gives when the software element is not
        // reached.
        AppIdentity::Instance().SetDeviceName("");
        ASSERT_TRUE(LoadAppIdentity(dir.path()));
        EXPECT_EQ(AppIdentity::Instance().DeviceName(), c.deviceName);
        EXPECT_EQ(AppIdentity::Instance().ListedLanguages().size(), c.languages);
        Catalogue catalogue;
        ASSERT_TRUE(LoadCatalogue(catalogue, dir.path(), kSkin, {}));
        EXPECT_EQ(catalogue.models.size(), c.models);
        EXPECT_EQ(catalogue.software.version, c.version);
        // Website and version come from the same software element, so one is found exactly when
        // the other is.
        EXPECT_EQ(catalogue.software.website.empty(), c.version.empty());
    }
}

TEST_F(CatalogueRead, UnusableFilesLeaveEverythingEmpty) {
    const std::pair<const char*, std::string> files[] = {
        {"two roots", R"(<config><device><mouse name="M"/></device></config><config/>)"},
        {"unclosed", R"(<config><device><mouse name="M" device_type="1">)"},
        {"stray end tag", R"(<config></device></config>)"},
        {"binary", std::string("\0\xFF\xFE<\x01", 5)},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        test::TempDir dir;
        dir.Write("config.xml", bytes);
        // A failed read keeps this name but still empties the language list.
        AppIdentity::Instance().SetDeviceName("Earlier");
        AppIdentity::Instance().AddLanguage(1033);
        EXPECT_FALSE(LoadAppIdentity(dir.path()));
        EXPECT_EQ(AppIdentity::Instance().DeviceName(), "Earlier");
        EXPECT_TRUE(AppIdentity::Instance().ListedLanguages().empty());

        Catalogue catalogue;
        // The first load fills the catalogue, so the failed load below must actually empty it.
        ASSERT_TRUE(LoadCatalogue(catalogue, TwoModes(), kSkin, {}));  // something to be emptied
        test::RecordingTargets targets;
        targets.AddSupported(1, 1, 1, 1, "old");
        EXPECT_FALSE(LoadCatalogue(catalogue, dir.path(), kSkin, targets.Targets()));
        EXPECT_TRUE(catalogue.models.empty());
        EXPECT_TRUE(catalogue.modes.empty());
        EXPECT_TRUE(catalogue.slots.empty());
        EXPECT_TRUE(catalogue.software.upgrade.empty());
        EXPECT_TRUE(targets.supported.empty());
        // Even on failure, both clears are reported before the parse fails, and nothing after
        // them.
        EXPECT_EQ(targets.calls, (std::vector<std::string>{"clear list", "clear supported"}));
    }
    // A folder without config.xml also fails.
    test::TempDir none;
    EXPECT_FALSE(LoadAppIdentity(none.path()));
}

// The stem names the database "db/<stem>_data.db" and the description "device/<stem>.xml": a model
// whose stem is a path is left out whole, the others are read as usual.
TEST_F(CatalogueRead, ModelsWhoseFileStemIsAPathAreRefused) {
    // Each stem serves as both name and device_attr; dev_id takes models.size(), which grows with
    // each model, so every id differs.
    std::string models;
    for (const char* stem :
         {"/etc/passwd", "../outside", "sub/inner", "back\\slash", "..", ".", "plain-1.x"}) {
        models += StrFormat(R"(<mouse name="%s" device_type="4" device_attr="%s" image="m.png">)"
                            R"(<mode value="0" vid="1209" pid="7" dev_id="M%zu"/></mouse>)",
                            stem, stem, models.size());
    }
    test::TempDir dir;
    dir.Write("config.xml", "<config><device>" + models + "</device></config>");
    Catalogue catalogue;
    test::RecordingTargets targets;
    // Refusing models does not make the load fail.
    ASSERT_TRUE(LoadCatalogue(catalogue, dir.path(), kSkin, targets.Targets()));
    ASSERT_EQ(catalogue.models.size(), 1u);
    EXPECT_EQ(catalogue.models[0].description_stem, "plain-1.x");
    ASSERT_EQ(catalogue.modes.size(), 1u);
    EXPECT_EQ(catalogue.modes[0].description_stem, "plain-1.x");
    EXPECT_EQ(targets.supported.size(), 1u);
    EXPECT_EQ(targets.calls,
              (std::vector<std::string>{"clear list", "clear supported", "add plain-1.x 4 m.png"}));
}

// Nothing in the temporary folder supplies the English text, so the title is only the separator
// and the version.
TEST_F(CatalogueRead, MissingLanguageTextLeavesTheTitleStartingWithTheSeparator) {
    test::TempDir dir;
    dir.Write("config.xml", R"(<config><software version="1.0"/></config>)");
    Catalogue catalogue;
    test::RecordingTargets targets;
    ASSERT_TRUE(LoadCatalogue(catalogue, dir.path(), kSkin, targets.Targets()));
    EXPECT_EQ(catalogue.software.title, ": v1.0");
    EXPECT_EQ(targets.calls.back(), "title : v1.0");
}

}  // namespace
}  // namespace vellomir
