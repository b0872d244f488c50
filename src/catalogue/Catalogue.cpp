/*
 * Reads config.xml with an XmlDoc cursor: FindElement searches on at the current level, and
 * EnterElement and LeaveElement step down and back up. LoadAppIdentity takes only the languages
 * and the device name. LoadCatalogue reads the models with their modes and then the software
 * block, and hands each model to the device list and each mode to the supported list as it reads
 * them. Each mode entry is its model's entry with that mode's attributes laid over it.
 */
#include "catalogue/Catalogue.h"

#include <algorithm>

#include "common/Text.h"
#include "common/Trace.h"
#include "platform/AppIdentity.h"
#include "platform/Folders.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "xml/XmlDoc.h"

namespace vellomir {

namespace fs = std::filesystem;

namespace {

std::int32_t DecimalAttribute(const XmlDoc& doc, std::string_view name) {
    return ReadDecimal(doc.GetAttribute(name));
}

// Loads the file and steps into `config`; false when the file is unusable.
bool OpenCatalogue(XmlDoc& doc, const fs::path& programFolder) {
    const fs::path file = CatalogueFile(programFolder);
    if (!doc.LoadFile(file)) {
        Trace("catalogue %s not loaded", file.c_str());
        return false;
    }
    // A file that loads but has no config element, or cannot be entered, counts as unusable, the
    // same as one that did not load.
    return doc.FindElement("config") && doc.EnterElement();
}

// Reads the `url` of the next `name` element, leaving `out` as it is when there is none.
void ReadLink(XmlDoc& doc, std::string_view name, std::string_view attribute, std::string& out) {
    if (doc.FindElement(name)) out = doc.GetAttribute(attribute);
}

// Attributes of a mode are read into the entry only when they hold text: the entry is reused from
// mode to mode, so an attribute a mode leaves out keeps the value of the mode before it.
void ReadInto(const XmlDoc& doc, std::string_view name, std::string& field) {
    if (std::string text = doc.GetAttribute(name); !text.empty()) field = std::move(text);
}

void ReadInto(const XmlDoc& doc, std::string_view name, std::int32_t& field, bool hex) {
    std::string text = doc.GetAttribute(name);
    if (text.empty()) return;
    field = hex ? static_cast<std::int32_t>(ReadHex(text)) : ReadDecimal(text);
}

// entry is the model's copy and is changed in place, so mode attributes carry over. If the first
// mode has vid 1234 (hex) and the second gives none, the second entry keeps 0x1234. vid and pid
// are read as hex and value as decimal.
void ReadModes(XmlDoc& doc, CatalogueEntry& entry, Catalogue& catalogue, SupportedListSink* supported) {
    while (doc.FindElement("mode")) {
        ReadInto(doc, "value", entry.mode_value, false);
        ReadInto(doc, "desc", entry.mode_description);
        ReadInto(doc, "vid", entry.vendor_id, true);
        ReadInto(doc, "pid", entry.product_id, true);
        ReadInto(doc, "dev_id", entry.device_id);
        ReadInto(doc, "hid_interface", entry.interface_text);
        // modes and slots get the same copy each time, so both keep the same length and order.
        catalogue.modes.push_back(entry);
        catalogue.slots.push_back(entry);
        if (supported != nullptr) {
            supported->AddSupported(entry.vendor_id, entry.product_id, entry.device_type, entry.mode_value,
                                    entry.device_id);
        }
    }
}

// The stem names the model's database and description file inside their own folders: a path in
// its place (absolute, with a separator, or a dot step) would put them anywhere.
bool IsPlainFileStem(std::string_view stem) {
    // Only "." and ".." as a whole are refused, so "a.b" passes. The cast makes bytes of 0x80 and
    // up, as in UTF-8 names, pass, while control characters below 0x20 are refused.
    if (stem == "." || stem == "..") return false;
    return std::none_of(stem.begin(), stem.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

void ReadModels(XmlDoc& doc, const fs::path& skinDeviceFolder, Catalogue& catalogue,
                const CatalogueTargets& targets) {
    while (doc.FindElement("mouse")) {
        // A fresh entry per model, so nothing carries over from the previous model's modes.
        CatalogueEntry entry;
        entry.name = doc.GetAttribute("name");
        entry.device_type = DecimalAttribute(doc, "device_type");
        entry.description_stem = doc.GetAttribute("device_attr");
        if (!IsPlainFileStem(entry.description_stem)) {
            Trace("catalogue: model \"%s\" refused: device_attr \"%s\" is not a plain file name",
                  entry.name.c_str(), entry.description_stem.c_str());
            // The refused model is never entered, so its modes are not read, listed or added as
            // supported.
            continue;
        }
        entry.image_path = skinDeviceFolder / doc.GetAttribute("image");
        // The model is stored before its modes are read, so its mode fields stay empty in models.
        catalogue.models.push_back(entry);
        if (targets.device_list != nullptr) {
            targets.device_list->AddDevice(entry.name, entry.device_type, entry.image_path);
        }
        if (doc.EnterElement()) {
            ReadModes(doc, entry, catalogue, targets.supported);
            doc.LeaveElement();
        }
    }
}

void ReadSoftware(XmlDoc& doc, const fs::path& programFolder, SoftwareInfo& software, TitleView* titles) {
    software.caption = doc.GetAttribute("caption");
    software.version = doc.GetAttribute("version");
    // The prefix comes from the current language's texts at load time. For example, a prefix
    // "Version" and version "1.2" give "Version: v1.2".
    const std::string prefix = LookUpText(programFolder, CurrentLanguage(), kTextVersionPrefix);
    software.title = prefix + ": v" + software.version;
    if (titles != nullptr) titles->SetTitles(software.title);
    // Without children, every link stays empty. ReadLink leaves a link empty when its element is
    // not found, for example one placed before a link already found.
    if (!doc.EnterElement()) return;
    ReadLink(doc, "website", "url", software.website);
    ReadLink(doc, "feedback", "url", software.feedback);
    ReadLink(doc, "qa", "url", software.qa);
    ReadLink(doc, "store", "url", software.store);
    ReadLink(doc, "upgrade", "url", software.upgrade);
    ReadLink(doc, "copyright", "info", software.copyright);
    doc.LeaveElement();
}

}  // namespace

fs::path CatalogueFile(const fs::path& programFolder) {
    return programFolder / "config.xml";
}

bool LoadAppIdentity(const fs::path& programFolder) {
    AppIdentity& identity = AppIdentity::Instance();
    // The languages are cleared before loading, so a failed read leaves none, while the device
    // name is replaced only when a software element is found.
    identity.ClearLanguages();
    XmlDoc doc;
    if (!OpenCatalogue(doc, programFolder)) return false;
    if (doc.FindElement("language.info") && doc.EnterElement()) {
        while (doc.FindElement("lan"))
            identity.AddLanguage(DecimalAttribute(doc, "value"));
        doc.LeaveElement();
    }
    if (doc.FindElement("software")) identity.SetDeviceName(doc.GetAttribute("caption"));
    return true;
}

bool LoadAppIdentity() {
    return LoadAppIdentity(GetProgramFolder());
}

fs::path DefaultSkinDeviceFolder(const fs::path& programFolder) {
    return programFolder / "skins" / "default" / "device";
}

bool LoadCatalogue(Catalogue& catalogue, const fs::path& programFolder, const fs::path& skinDeviceFolder,
                   const CatalogueTargets& targets) {
    // Reset and clears come first, so a failed load leaves the catalogue and both sinks empty.
    catalogue = Catalogue{};
    if (targets.device_list != nullptr) targets.device_list->ClearList();
    if (targets.supported != nullptr) targets.supported->ClearSupported();

    XmlDoc doc;
    if (!OpenCatalogue(doc, programFolder)) return false;
    if (doc.FindElement("device") && doc.EnterElement()) {
        ReadModels(doc, skinDeviceFolder, catalogue, targets);
        doc.LeaveElement();
    }
    if (doc.FindElement("software")) ReadSoftware(doc, programFolder, catalogue.software, targets.titles);
    return true;
}

const CatalogueEntry* FindModel(const Catalogue& catalogue, int deviceType) {
    // With duplicate device types, the first model in file order wins.
    for (const CatalogueEntry& model : catalogue.models) {
        if (model.device_type == deviceType) return &model;
    }
    return nullptr;
}

void FillSupported(const std::vector<CatalogueEntry>& modes, SupportedListSink& sink) {
    sink.ClearSupported();
    for (const CatalogueEntry& mode : modes) {
        sink.AddSupported(mode.vendor_id, mode.product_id, mode.device_type, mode.mode_value, mode.device_id);
    }
}

}  // namespace vellomir
