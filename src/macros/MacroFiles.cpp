/*
 * Converts macros between the database and two XML layouts rooted at `macro`. Builders write
 * through an XmlDoc cursor that EnterElement and LeaveElement move down and up a level, and
 * readers walk the same cursor forward with FindElement. A read collects every macro, renumbers
 * its events and checks them all before StoreNewMacros inserts anything inside one
 * StoreTransaction. Exports copy macros out under the database lock and release it before they
 * build and save the document.
 */
#include "macros/MacroFiles.h"

#include <algorithm>

#include "common/Text.h"
#include "macros/MacroModel.h"
#include "storage/ConfigDatabase.h"
#include "storage/MacroStore.h"
#include "storage/StoreTransaction.h"
#include "xml/XmlDoc.h"

namespace vellomir {

namespace {

// The XML declaration the builders put before the root, ending in a CRLF line break.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// --- writing ---

void SetMacroAttributes(XmlDoc& doc, const MacroInfo& info) {
    // Attributes go on the element most recently added at the current level: `macroinfo` in the
    // single layout, each `macro_item` in the multi layout.
    doc.SetAttribute("macro_name", info.name);
    doc.SetAttribute("macro_type", std::to_string(info.play_type));
    doc.SetAttribute("play_times", std::to_string(info.play_times));
    doc.SetAttribute("delay_type", std::to_string(info.delay_type));
    doc.SetAttribute("delay_time", std::to_string(info.delay_time));
}

// Adds one `item` per event inside the current element, which is left current again afterwards.
void AddEventItems(XmlDoc& doc, const std::vector<MacroEvent>& events) {
    // Steps into the element just added (`macroitems` or `record_item`), so every `item` becomes
    // its child rather than its sibling.
    doc.EnterElement();
    for (const MacroEvent& event : events) {
        doc.AddElement("item");
        doc.SetAttribute("desc", event.desc);
        doc.SetAttribute("index", std::to_string(event.record_index));
        doc.SetAttribute("type", std::to_string(event.type));
        doc.SetAttribute("value", std::to_string(event.value));
        doc.SetAttribute("timestamp", std::to_string(event.delay_time));
    }
    doc.LeaveElement();
}

void BuildSingle(XmlDoc& doc, const MacroFileEntry& macro) {
    doc.SetText(kDeclaration);  // false: no root yet
    // The cursor starts at document level; EnterElement makes `macroinfo` and `macroitems`
    // children of `macro`, and the final LeaveElement climbs back out.
    doc.AddElement("macro");
    doc.EnterElement();
    doc.AddElement("macroinfo");
    SetMacroAttributes(doc, macro.info);
    doc.AddElement("macroitems");
    AddEventItems(doc, macro.events);
    doc.LeaveElement();
}

void BuildMulti(XmlDoc& doc, const std::vector<MacroFileEntry>& macros) {
    doc.SetText(kDeclaration);
    doc.AddElement("macro");
    doc.EnterElement();
    for (const MacroFileEntry& macro : macros) {
        // Each macro_item is added under `macro`; entering it puts `record_item` inside, and the
        // LeaveElement after the events climbs back so the next macro_item is added at the same
        // level.
        doc.AddElement("macro_item");
        SetMacroAttributes(doc, macro.info);
        doc.EnterElement();
        doc.AddElement("record_item");
        AddEventItems(doc, macro.events);
        doc.LeaveElement();
    }
    doc.LeaveElement();
}

// --- reading ---

MacroInfo ReadMacroAttributes(const XmlDoc& doc) {
    MacroInfo info;
    info.name = doc.GetAttribute("macro_name");
    // No attribute is required: each field is whatever ReadDecimal makes of its attribute's text,
    // and this read never fails.
    info.play_type = ReadDecimal(doc.GetAttribute("macro_type"));
    info.play_times = ReadDecimal(doc.GetAttribute("play_times"));
    info.delay_type = ReadDecimal(doc.GetAttribute("delay_type"));
    info.delay_time = ReadDecimal(doc.GetAttribute("delay_time"));
    return info;
}

// Reads every `item` of the current element. The events come back in the order of their `index`
// (items with equal indexes in file order) and numbered 0, 1, 2 ..., which is the order the macro
// page shows; a file with gaps or repeated indexes therefore still gives one well-defined order.
std::vector<MacroEvent> ReadEventItems(XmlDoc& doc) {
    std::vector<MacroEvent> events;
    // A `macroitems` or `record_item` without children gives an empty list, and LeaveElement is
    // skipped because nothing was entered.
    if (!doc.EnterElement()) return events;
    while (doc.FindElement("item")) {
        MacroEvent event;
        event.desc = doc.GetAttribute("desc");
        event.record_index = ReadDecimal(doc.GetAttribute("index"));
        event.type = ReadDecimal(doc.GetAttribute("type"));
        event.value = ReadDecimal(doc.GetAttribute("value"));
        event.delay_time = ReadDecimal(doc.GetAttribute("timestamp"));
        events.push_back(std::move(event));
    }
    doc.LeaveElement();
    // Example: items with index 5, 2, 5 in file order sort to 2, 5, 5 with the two 5s still in
    // file order, and the loop below renumbers them 0, 1, 2.
    std::stable_sort(events.begin(), events.end(), [](const MacroEvent& a, const MacroEvent& b) {
        return a.record_index < b.record_index;
    });
    for (std::size_t i = 0; i < events.size(); ++i)
        events[i].record_index = static_cast<int>(i);
    return events;
}

bool EventsAreValid(const std::vector<MacroEvent>& events) {
    // More events than kMaxMacroRows, or any type IsMacroEventType refuses, fails the macro.
    if (events.size() > static_cast<std::size_t>(kMaxMacroRows)) return false;
    return std::all_of(events.begin(), events.end(),
                       [](const MacroEvent& e) { return IsMacroEventType(e.type); });
}

// Loads the file and steps into its `macro` root.
MacroFileStatus OpenMacroRoot(XmlDoc& doc, const std::filesystem::path& file) {
    if (!doc.LoadFile(file)) return MacroFileStatus::Unreadable;
    // Leaves the cursor inside `macro`, where each reader starts its forward search.
    if (!doc.FindElement("macro") || !doc.EnterElement()) return MacroFileStatus::WrongRoot;
    return MacroFileStatus::Ok;
}

// Whether the root holds a child `name` anywhere (the readers themselves only search forward).
bool RootHasChild(XmlDoc& doc, std::string_view name) {
    // Goes back to the document start so the search also sees children before the current
    // position; callers return right after, so their lost position does not matter.
    doc.ResetPos();
    return doc.FindElement("macro") && doc.EnterElement() && doc.FindElement(name);
}

MacroFileContent Checked(MacroFileContent content) {
    for (const MacroFileEntry& macro : content.macros) {
        // One bad macro refuses the whole file, with no macros.
        if (!EventsAreValid(macro.events)) return {MacroFileStatus::InvalidEvents, {}};
    }
    return content;
}

// --- storing ---

MacroImportResult StoreNewMacros(const MacroFileContent& content) {
    MacroImportResult result;
    result.status = content.status;
    if (content.status != MacroFileStatus::Ok) return result;
    // Set before any store step so every early return below reports DatabaseFailed; those returns
    // skip Commit, so the transaction takes back what was inserted.
    result.status = MacroFileStatus::DatabaseFailed;

    StoreTransaction change;  // holds the database lock; takes everything back unless committed
    if (!change.IsOpen()) return result;
    std::vector<MacroInfo> added;
    for (const MacroFileEntry& macro : content.macros) {
        MacroInfo info = macro.info;
        // InsertMacro returns the new id, zero or below on failure; the copy carries that id into
        // `added`.
        info.macro_id = InsertMacro(info);
        if (info.macro_id <= 0) return result;
        // A copy, so its macro_id can point at the new macro without changing `content`.
        for (MacroEvent event : macro.events) {
            event.macro_id = info.macro_id;
            if (InsertMacroEvent(event) <= 0) return result;
        }
        added.push_back(std::move(info));
    }
    // A file whose root is empty still commits here and reports Ok with nothing added.
    if (!change.Commit()) return result;
    result.status = MacroFileStatus::Ok;
    result.added = std::move(added);
    return result;
}

MacroFileStatus Save(XmlDoc& doc, const std::filesystem::path& file) {
    return doc.SaveFile(file) ? MacroFileStatus::Ok : MacroFileStatus::WriteFailed;
}

}  // namespace

std::string SingleMacroXml(const MacroFileEntry& macro) {
    XmlDoc doc;
    BuildSingle(doc, macro);
    return doc.GetText();
}

std::string MultiMacroXml(const std::vector<MacroFileEntry>& macros) {
    XmlDoc doc;
    BuildMulti(doc, macros);
    return doc.GetText();
}

MacroFileContent ReadSingleMacroFile(const std::filesystem::path& file) {
    XmlDoc doc;
    MacroFileContent content;
    content.status = OpenMacroRoot(doc, file);
    if (content.status != MacroFileStatus::Ok) return content;
    // The search only moves forward, so `macroinfo` must be found before `macroitems` is looked
    // for after it.
    if (!doc.FindElement("macroinfo")) return {MacroFileStatus::WrongLayout, {}};
    MacroFileEntry macro;
    macro.info = ReadMacroAttributes(doc);
    // A file with no `macroitems` at all is a macro without events; one whose `macroitems`
    // precedes `macroinfo` is refused rather than stored without its events.
    if (doc.FindElement("macroitems")) {
        macro.events = ReadEventItems(doc);
    } else if (RootHasChild(doc, "macroitems")) {
        return {MacroFileStatus::OutOfOrder, {}};
    }
    content.macros.push_back(std::move(macro));
    return Checked(std::move(content));
}

MacroFileContent ReadMultiMacroFile(const std::filesystem::path& file) {
    XmlDoc doc;
    MacroFileContent content;
    content.status = OpenMacroRoot(doc, file);
    if (content.status != MacroFileStatus::Ok) return content;
    // Each macro_item's attributes are its settings; its events come from the first `record_item`
    // inside it, and a macro_item without children gets none.
    while (doc.FindElement("macro_item")) {
        MacroFileEntry macro;
        macro.info = ReadMacroAttributes(doc);
        if (doc.EnterElement()) {
            if (doc.FindElement("record_item")) macro.events = ReadEventItems(doc);
            doc.LeaveElement();
        }
        content.macros.push_back(std::move(macro));
    }
    // No `macro_item` but a `macroinfo` means a single-macro file; an empty `macro` root reads as
    // Ok with no macros.
    if (content.macros.empty() && RootHasChild(doc, "macroinfo")) return {MacroFileStatus::WrongLayout, {}};
    return Checked(std::move(content));
}

MacroFileStatus ExportMacroFile(int macroId, const std::filesystem::path& file) {
    MacroFileEntry macro;
    {
        // One lock for both reads, so the file shows the macro as it was at one moment.
        auto lock = ConfigDatabase::Instance().Lock();
        if (!GetMacro(macroId, macro.info)) return MacroFileStatus::NoSuchMacro;
        ListMacroEvents(macroId, macro.events);
    }
    // The lock scope has ended, so the database lock is not held while the file is written.
    XmlDoc doc;
    BuildSingle(doc, macro);
    return Save(doc, file);
}

MacroFileStatus ExportAllMacrosFile(const std::filesystem::path& file) {
    std::vector<MacroFileEntry> macros;
    {
        auto lock = ConfigDatabase::Instance().Lock();
        // Without a database there is nothing to read; an empty file would look like a successful export.
        if (!ConfigDatabase::Instance().IsOpened()) return MacroFileStatus::DatabaseFailed;
        std::vector<MacroInfo> infos;
        ListMacros(infos);
        for (MacroInfo& info : infos) {
            MacroFileEntry macro;
            macro.info = std::move(info);
            ListMacroEvents(macro.info.macro_id, macro.events);
            macros.push_back(std::move(macro));
        }
    }
    XmlDoc doc;
    BuildMulti(doc, macros);
    return Save(doc, file);
}

MacroImportResult ImportMacroFile(const std::filesystem::path& file) {
    // Reading and checking finish before StoreNewMacros opens its transaction, so a refused file
    // never takes the database lock.
    return StoreNewMacros(ReadSingleMacroFile(file));
}

MacroImportResult ImportMacrosFile(const std::filesystem::path& file) {
    return StoreNewMacros(ReadMultiMacroFile(file));
}

}  // namespace vellomir
