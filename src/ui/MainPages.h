#pragma once
// The registration point of the main window's pages. CreateMainPages (MainPages.cpp) makes one object
// per page, in build order (keys, DPI, lighting, macros, device settings, program settings); a new page
// class is one line there. Each page gets the PageContext at construction.

#include <functional>
#include <memory>
#include <vector>

#include "ui/MainPage.h"

namespace DUI {
class MDialog;
}

namespace vellomir {

class MainSession;
class TextBinder;

struct PageContext {
    // The main window: owner of the pages' dialogs and receiver of their window messages.
    DUI::MDialog& window;
    // Texts by number; a page registers every text it shows here.
    TextBinder& texts;
    // The worker (QueueJob), the shared state, the model, the connection, the update state, the
    // background thread for the page's file and database work and the queue back to the UI thread.
    MainSession& session;
    // The save tip after a page has queued a device write (when the model shows save tips).
    std::function<void()> showSaveTip;
    // Switches the language (stores it off the UI thread) and rebinds every text.
    std::function<void(int lcid)> changeLanguage;
};

std::vector<std::unique_ptr<MainPage>> CreateMainPages(PageContext& context);

}  // namespace vellomir
