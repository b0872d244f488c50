#include "ui/MainPages.h"

#include "ui/DeviceSettingsPage.h"
#include "ui/DpiPage.h"
#include "ui/KeyPage.h"
#include "ui/LightPage.h"
#include "ui/MacroPage.h"
#include "ui/ProgramSettingsPage.h"

namespace vellomir {

std::vector<std::unique_ptr<MainPage>> CreateMainPages(PageContext& context) {
    std::vector<std::unique_ptr<MainPage>> pages;
    // Keys, DPI, lighting, macros and device settings join here, in this order, as they are built.
    pages.push_back(std::make_unique<KeyPage>(context));
    pages.push_back(std::make_unique<DpiPage>(context));
    pages.push_back(std::make_unique<LightPage>(context));
    pages.push_back(std::make_unique<MacroPage>(context));
    pages.push_back(std::make_unique<DeviceSettingsPage>(context));
    pages.push_back(std::make_unique<ProgramSettingsPage>(context));
    return pages;
}

}  // namespace vellomir
