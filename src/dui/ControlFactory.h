#pragma once
// The class-name → factory table behind CreateControl. The stock classes are registered on first use
// (ControlTable.cpp lists them); a class added later to the library gets one line there.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DUI {

class MContainer;
class MControl;

using ControlMaker = std::function<std::unique_ptr<MControl>(int id, MContainer* parent)>;

// Adds a class; false when the name is taken or empty, or the maker is empty.
bool RegisterControlClass(const std::string& className, ControlMaker maker);
bool IsControlClass(const std::string& className);
std::vector<std::string> ControlClassNames();
// A new control of the class (not yet placed), or null for an unknown class.
std::unique_ptr<MControl> MakeControl(const std::string& className, int id, MContainer* parent);

}  // namespace DUI
