/*
 * Shows one pop-up menu at a time. A weak pointer to the open menu lets IsOpen, CloseAll and
 * ChooseItem reach it. Each item's action posts the caller's message, with the item id, to the
 * owner window when triggered.
 */
#include "dui/MenuWnd.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "dui/MWindow.h"
#include "dui/Theme.h"

namespace DUI {

namespace {

// QPointer nulls itself when the menu is deleted, which WA_DeleteOnClose does on close, so a gone
// menu reads as null instead of dangling.
QPointer<QMenu>& OpenMenu() {
    static QPointer<QMenu> menu;
    return menu;
}

}  // namespace

bool MenuWnd::Popup(MWindow* owner, QPoint screenPos, int width, unsigned message,
                    const std::vector<MenuItem>& items) {
    // CloseAll runs before the checks, so even a Popup that returns false closes the previous
    // menu.
    CloseAll();
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr || items.empty()) return false;
    auto* menu = new QMenu(owner->GetSafeHwnd());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setWindowTitle(QStringLiteral("Menu Window"));
    menu->setFont(Theme::Font());
    menu->setMinimumWidth(width);
    for (const MenuItem& item : items) {
        QAction* action = menu->addAction(QString::fromStdString(item.text));
        action->setEnabled(item.enabled);
        action->setData(item.id);
        const int id = item.id;
        // The menu is the connection's context, so the lambda is dropped with the menu; owner is
        // captured as a raw pointer.
        QObject::connect(action, &QAction::triggered, menu,
                         [owner, message, id] { owner->PostMessage(message, id, 0); });
    }
    OpenMenu() = menu;
    menu->popup(screenPos);
    return true;
}

bool MenuWnd::IsOpen() {
    return !OpenMenu().isNull() && OpenMenu()->isVisible();
}

void MenuWnd::CloseAll() {
    if (QMenu* menu = OpenMenu()) menu->close();
    OpenMenu() = nullptr;
}

bool MenuWnd::ChooseItem(int itemId) {
    QMenu* menu = OpenMenu();
    if (menu == nullptr) return false;
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() != itemId || !action->isEnabled()) continue;
        // trigger emits triggered, which posts the message; closing afterwards matches what a
        // user's choice does.
        action->trigger();
        CloseAll();
        return true;
    }
    return false;
}

}  // namespace DUI
