#pragma once
// The key dialog of the macro page: a small modal window that captures one key for inserting a key
// press into a macro. While its key field has the focus every key pressed in the dialog is taken by
// the capture (named as the recorder names it) and shown in the field; the last key wins. The OK
// button closes it with kModalOK, the close button with kModalCancel; the caller inserts the key only
// after OK with a key code other than 0.

#include <string>

#include "dui/MDialog.h"

class QKeyEvent;

namespace vellomir {

class RecordEditDlg : public DUI::MDialog {
public:
    static constexpr const char* kWindowText = "RecordEditDlg";
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 150;
    // Control ids.
    static constexpr int kTitleId = 31;
    static constexpr int kCloseId = 32;
    static constexpr int kLabelId = 33;
    static constexpr int kKeyFieldId = 34;
    static constexpr int kOkId = 35;

    // `owner`: the window the dialog is centred on; `title` heads the dialog and fills the key field
    // until it takes the focus.
    RecordEditDlg(DUI::MWindow* owner, std::string title);
    ~RecordEditDlg() override;

    // Creates the window centred on the owner and runs it modally: kModalOK or kModalCancel
    // (kModalCancel also when there is no window to show).
    int Run();

    // The captured key: code 0 and an empty name until a key was pressed.
    int KeyCode() const { return keyCode_; }
    const std::string& KeyName() const { return keyName_; }

protected:
    bool OnInitDialog() override;
    void InitUI() override;
    void UISize(const DUI::Rect& client) override;
    std::intptr_t OnMessage(int id, int code, std::intptr_t param) override;

private:
    bool OnKey(const QKeyEvent& event);

    DUI::MWindow* owner_;
    std::string title_;
    int keyCode_ = 0;
    std::string keyName_;
};

}  // namespace vellomir
