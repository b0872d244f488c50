/*
 * Runs the key capture dialog. Run creates and centres the window and enters the modal loop.
 * InitUI builds the title, close button, label, key field and OK button, and OnInitDialog then
 * puts the title into the key field and focuses it. When the field gains the focus, OnMessage
 * clears it and routes its keys to OnKey, which stores the decoded code and name and shows the
 * name; when the edit ends, the handler is detached. OK and close end the modal loop.
 */
#include "ui/RecordEditDlg.h"

#include "dui/Align.h"
#include "dui/CImageButton.h"
#include "dui/MButton.h"
#include "dui/MEdit.h"
#include "dui/MText.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"
#include "ui/QtKeyEvents.h"

namespace vellomir {

namespace {

constexpr int kTitleFontPixels = 16;
constexpr int kKeyFieldChars = 10;

}  // namespace

RecordEditDlg::RecordEditDlg(DUI::MWindow* owner, std::string title)
    : owner_(owner), title_(std::move(title)) {}

RecordEditDlg::~RecordEditDlg() = default;

int RecordEditDlg::Run() {
    const std::uint32_t style =
        DUI::Style::kPopup | DUI::Style::kVisible | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    // A window that cannot be created ends the dialog as a cancel, so the caller inserts no key.
    if (!DUI::MWindow::Create(owner_, kWindowText, style, DUI::ExStyle::kToolWindow, {0, 0, kWidth, kHeight}))
        return DUI::kModalCancel;
    CenterWindow();
    return ShowModal();
}

bool RecordEditDlg::OnInitDialog() {
    const bool built = DUI::MDialog::OnInitDialog();
    // This runs after the base has built the controls; the field shows the title only until it
    // gains the focus, when OnMessage clears it.
    if (auto* field = dynamic_cast<DUI::MEdit*>(GetControl(kKeyFieldId))) {
        field->SetTitle(title_);
        field->OnFocus(1);
    }
    return built;
}

void RecordEditDlg::InitUI() {
    const DUI::Rect client = GetClientRect();
    const int w = client.Width();
    const int h = client.Height();
    // The title is 200 pixels wide and centred on the client: with width 360 it spans 80 to 280.
    if (auto* title = CreateControl<DUI::MText>(kTitleId, {w / 2 - 100, 10, w / 2 + 100, 40}, title_)) {
        title->SetFont(kTitleFontPixels, true);
        title->SetAlignment(DUI::Align::kCenter);
    }
    if (auto* close = CreateControl<DUI::CImageButton>(kCloseId, {w - 40, 15, w - 10, 45})) {
        close->SetImage("sysbtn_close.png", 4);
        close->SetTooltip(GetText(kTextCloseTip));
    }
    // The label before the key field, in the program's language (the event panel's word for a key).
    CreateControl<DUI::MText>(kLabelId, {25, 60, 125, 90}, GetText(kTextEventKey));
    if (auto* field = CreateControl<DUI::MEdit>(kKeyFieldId, {125, 60, 325, 90})) {
        field->SetImage("img_edit.png");
        field->SetMaxLength(kKeyFieldChars);
        field->SetAlignment(DUI::Align::kCenter);
    }
    // The 120-pixel OK button is centred and then shifted 40 pixels right: with width 360, left is
    // 160 and right is 280.
    const int buttonLeft = (w - 120) / 2 + 40;
    if (auto* ok = CreateControl<DUI::MButton>(kOkId, {buttonLeft, h - 50, buttonLeft + 120, h - 20},
                                               GetText(kTextRecordEditOk))) {
        ok->SetImage("img_button.png", 4);
        ok->SetPrimary(true);
    }
}

// The controls keep the places they were created at.
void RecordEditDlg::UISize(const DUI::Rect&) {}

std::intptr_t RecordEditDlg::OnMessage(int id, int code, std::intptr_t) {
    if (id == kKeyFieldId) {
        auto* field = dynamic_cast<DUI::MEdit*>(GetControl(kKeyFieldId));
        if (field == nullptr) return 0;
        // Keys reach the capture only while the field is being edited, because the handler is
        // attached on focus and removed when the edit ends.
        if (code == DUI::kNotifyFocusGained) {
            field->SetTitle({});
            field->SetKeyHandler([this](const QKeyEvent& event) { return OnKey(event); });
        } else if (code == DUI::kNotifyEditEnded) {
            field->SetKeyHandler({});
        }
    } else if (id == kCloseId && code == DUI::kNotifyClick) {
        DoCancel();
    } else if (id == kOkId && code == DUI::kNotifyClick) {
        DoOK();
    }
    return 0;
}

bool RecordEditDlg::OnKey(const QKeyEvent& event) {
    const RawKeyEvent key = DecodeQtKeyEvent(event);
    // Only a keyboard key the decoder can name replaces the capture; anything else leaves the last
    // key standing.
    if (key.kind == RawKeyKind::kKeyboard && !key.name.empty()) {
        keyCode_ = key.virtualKey;
        keyName_ = key.name;
        if (auto* field = dynamic_cast<DUI::MEdit*>(GetControl(kKeyFieldId))) field->SetTitle(keyName_);
    }
    // Every key goes to the capture, none into the field's text.
    return true;
}

}  // namespace vellomir
