/*
 * Holds the class-name table in a function-local static. RegisterControlClass writes to it
 * directly. Lookups go through FilledTable, which runs RegisterStockControls once, on the first
 * lookup.
 */
#include "dui/ControlFactory.h"

#include <map>

#include "dui/MControl.h"

namespace DUI {

void RegisterStockControls();  // ControlTable.cpp

namespace {

std::map<std::string, ControlMaker>& Table() {
    static std::map<std::string, ControlMaker> table;
    return table;
}

std::map<std::string, ControlMaker>& FilledTable() {
    // The static initialiser runs once. RegisterControlClass uses Table() rather than
    // FilledTable(), so the stock registrations do not re-enter this initialiser.
    static const bool filled = [] {
        RegisterStockControls();
        return true;
    }();
    (void)filled;
    return Table();
}

}  // namespace

bool RegisterControlClass(const std::string& className, ControlMaker maker) {
    if (className.empty() || !maker) return false;
    // emplace keeps the first maker for a name; a duplicate returns false and leaves the first
    // maker in place.
    return Table().emplace(className, std::move(maker)).second;
}

bool IsControlClass(const std::string& className) {
    return FilledTable().count(className) != 0;
}

std::vector<std::string> ControlClassNames() {
    std::vector<std::string> names;
    // std::map keeps its keys sorted, so the names come out in byte order.
    for (const auto& [name, maker] : FilledTable())
        names.push_back(name);
    return names;
}

std::unique_ptr<MControl> MakeControl(const std::string& className, int id, MContainer* parent) {
    auto& table = FilledTable();
    const auto found = table.find(className);
    if (found == table.end()) return nullptr;
    return found->second(id, parent);
}

}  // namespace DUI
