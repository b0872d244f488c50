/*
 * Builds the modal message box: a title, a word-wrapped body and one or two buttons, laid out once
 * in InitUI. ShowMessageBox creates it over the owner, waits in ShowModal and maps the result to
 * accepted or refused. CloseOpenAsRefused ends open boxes from outside, finding them by their
 * shared window text.
 */
#include "ui/CUIMessageBox.h"

#include "dui/Align.h"
#include "dui/MButton.h"
#include "dui/MText.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

enum Control : int { kTitle = 31, kBody = 32, kAccept = 33, kRefuse = 34 };

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kFontSize = 16;

}  // namespace

CUIMessageBox::CUIMessageBox(std::string title, std::string body, int style)
    : title_(std::move(title)), body_(std::move(body)), style_(style) {}

CUIMessageBox::~CUIMessageBox() = default;

bool CUIMessageBox::CloseOpenAsRefused() {
    // A close is requested of each window found with this text; the result only tells whether any
    // was found.
    const std::vector<DUI::MWindow*> boxes = DUI::MWindow::FindWindows(kWindowText);
    for (DUI::MWindow* box : boxes)
        box->PostClose(kMessageBoxRefused);
    return !boxes.empty();
}

void CUIMessageBox::InitUI() {
    SetLayeredWindow(true);
    const DUI::Rect client = GetClientRect();
    const int w = client.Width();
    const int h = client.Height();

    auto* title = CreateControl<DUI::MText>(kTitle, {20, 15, w - 20, 45}, title_);
    auto* body = CreateControl<DUI::MText>(kBody, {20, 50, w - 20, h - 50}, body_);
    // A control whose creation failed is skipped.
    for (DUI::MText* text : {title, body}) {
        if (text == nullptr) continue;
        text->SetFont(kFontSize);
        text->SetTextColor(kWhite);
        text->SetAlignment(DUI::Align::kCenter);
    }
    if (body != nullptr) body->SetVAlignment(DUI::Align::kVCenter | DUI::Align::kWordBreak);

    const bool question = style_ == kMessageBoxQuestion;
    // Question: two 100-wide buttons 40 apart around the centre, in the 430-wide box x 95 to 195
    // and 235 to 335; notice: one button from 60 to w - 60, that is 60 to 370.
    const DUI::Rect acceptRect =
        question ? DUI::Rect{w / 2 - 120, h - 50, w / 2 - 20, h - 14} : DUI::Rect{60, h - 50, w - 60, h - 14};
    if (auto* accept = CreateControl<DUI::MButton>(kAccept, acceptRect,
                                                   GetText(question ? kTextQuestionOk : kTextMessageOk))) {
        accept->SetImage("img_button.png", 4);
        accept->SetPrimary(true);
    }
    if (question) {
        if (auto* refuse = CreateControl<DUI::MButton>(kRefuse, {w / 2 + 20, h - 50, w / 2 + 120, h - 14},
                                                       GetText(kTextQuestionCancel))) {
            refuse->SetImage("img_button.png", 4);
        }
    }
}

// Kept above other windows once the base dialog has initialised; the base result is passed on.
bool CUIMessageBox::OnInitDialog() {
    const bool done = DUI::MDialog::OnInitDialog();
    SetTopmost(true);
    return done;
}

// The controls keep the places they were created at.
void CUIMessageBox::UISize(const DUI::Rect&) {}

// The refuse button is acted on only in question style; every notification returns 0.
std::intptr_t CUIMessageBox::OnMessage(int id, int code, std::intptr_t) {
    if (code != DUI::kNotifyClick) return 0;
    if (id == kAccept) {
        DoOK();
    } else if (id == kRefuse && style_ == kMessageBoxQuestion) {
        DoCancel();
    }
    return 0;
}

int ShowMessageBox(DUI::MWindow* owner, int titleText, const std::string& body, int style) {
    CUIMessageBox box(GetText(titleText), body, style);
    box.LoadBKImage("bk_prompt.png");
    box.SetBackMode(1, 30);
    const std::uint32_t windowStyle =
        DUI::Style::kPopup | DUI::Style::kVisible | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    if (!box.DUI::MWindow::Create(owner, CUIMessageBox::kWindowText, windowStyle, DUI::ExStyle::kToolWindow,
                                  {0, 0, CUIMessageBox::kWidth, CUIMessageBox::kHeight})) {
        // No window to ask with: the question counts as refused.
        return kMessageBoxRefused;
    }
    box.CenterWindow();
    // Only an OK modal result is an acceptance; a cancel or an outside close counts as refused.
    return box.ShowModal() == DUI::kModalOK ? kMessageBoxAccepted : kMessageBoxRefused;
}

int ShowMessageBox(DUI::MWindow* owner, int titleText, int bodyText, int style) {
    // Looks up the body text in the current language, then shows the box as above.
    return ShowMessageBox(owner, titleText, GetText(bodyText), style);
}

}  // namespace vellomir
