/*
 * One X-macro list gives each text its name and number. It is expanded twice: once into the TextId
 * enumerators and once into the kAllTextIds array, so the names the code uses and the array the
 * shipped-data test checks always hold the same texts. A static_assert then rejects at compile
 * time any list whose numbers are not strictly rising.
 */
#pragma once
// The text numbers of the language section "LAN", each named once. The list below is the one place a
// number is written: code uses the names (GetText(kTextNoDevice)), and the shipped-data test checks
// every language file against kAllTextIds. Keep the list sorted by number; a new text is one more
// line (a name may be added before its text ships, the test then asks for it in every file).
//
// Names say what the text is, with the area in front where the word alone is ambiguous (kTextTab…,
// kTextEffect…, kTextHelp…, kTextEvent…); kText…Word is a word that is built into composite texts,
// kText…Tip a tooltip, kTextAsk… the body of a question.

#include <algorithm>
#include <iterator>
#include <functional>

namespace vellomir {

// X(name, number) for every text the program shows.
#define VELLOMIR_TEXT_IDS(X)             \
    X(kTextWindowTitle, 1)               \
    X(kTextWebsiteLink, 2)               \
    X(kTextWebsite, 3)                   \
    X(kTextCloseTip, 5)                  \
    X(kTextMinimizeTip, 6)               \
    X(kTextMaximizeTip, 7)               \
    X(kTextSettingsTip, 11)              \
    X(kTextTrayExit, 12)                 \
    X(kTextDeviceListVersion, 15)        \
    X(kTextAboutFirmware, 16)            \
    X(kTextVersionPrefix, 17)            \
    X(kTextMessageOk, 20)                \
    X(kTextRecordEditOk, 22)             \
    X(kTextQuestionOk, 23)               \
    X(kTextQuestionCancel, 25)           \
    X(kTextImport, 26)                   \
    X(kTextExport, 27)                   \
    X(kTextDelete, 30)                   \
    X(kTextCopyWord, 31)                 \
    X(kTextPaste, 32)                    \
    X(kTextCut, 36)                      \
    X(kTextApply, 38)                    \
    X(kTextInsertMenu, 39)               \
    X(kTextNoDevice, 50)                 \
    X(kTextMouseByCable, 51)             \
    X(kTextMouseByReceiver, 52)          \
    X(kTextNoMouseFound, 56)             \
    X(kTextNoMouseConnected, 57)         \
    X(kTextProfileWord, 61)              \
    X(kTextTabHome, 71)                  \
    X(kTextTabButtons, 72)               \
    X(kTextTabDpi, 73)                   \
    X(kTextTabMacros, 74)                \
    X(kTextTabLighting, 75)              \
    X(kTextTabDevice, 76)                \
    X(kTextPreviousDeviceTip, 85)        \
    X(kTextNextDeviceTip, 86)            \
    X(kTextButtonSettings, 100)          \
    X(kTextButtonsLabel, 101)            \
    X(kTextResetAllButtons, 102)         \
    X(kTextButtonWord, 103)              \
    X(kTextResetThisButton, 104)         \
    X(kTextMouseFunctions, 105)          \
    X(kTextLeftClick, 106)               \
    X(kTextRightClick, 107)              \
    X(kTextMiddleClick, 108)             \
    X(kTextForward, 109)                 \
    X(kTextBack, 110)                    \
    X(kTextTripleClick, 111)             \
    X(kTextScrollUp, 112)                \
    X(kTextScrollDown, 113)              \
    X(kTextScrollLeft, 114)              \
    X(kTextScrollRight, 115)             \
    X(kTextMultimedia, 116)              \
    X(kTextVolumeUp, 117)                \
    X(kTextVolumeDown, 118)              \
    X(kTextMute, 119)                    \
    X(kTextMediaPlayer, 120)             \
    X(kTextPlayPause, 121)               \
    X(kTextPreviousTrack, 122)           \
    X(kTextNextTrack, 123)               \
    X(kTextStopMedia, 124)               \
    X(kTextMacroFunction, 125)           \
    X(kTextShortcuts, 126)               \
    X(kTextBrightnessUp, 127)            \
    X(kTextBrightnessDown, 128)          \
    X(kTextCalculator, 129)              \
    X(kTextFileManager, 130)             \
    X(kTextBrowserHome, 131)             \
    X(kTextEmail, 132)                   \
    X(kTextShowDesktop, 133)             \
    X(kTextSwitchWindows, 134)           \
    X(kTextFunctionLabel, 135)           \
    X(kTextCurrentFunction, 136)         \
    X(kTextChooseFunctionHint, 137)      \
    X(kTextButtonFunction, 138)          \
    X(kTextDisabled, 139)                \
    X(kTextDpiFunctions, 140)            \
    X(kTextDpiWord, 141)                 \
    X(kTextDpiSwitch, 142)               \
    X(kTextDpiUp, 143)                   \
    X(kTextDpiDown, 144)                 \
    X(kTextFunctionGroups, 145)          \
    X(kTextKeyboard, 146)                \
    X(kTextAssigned, 147)                \
    X(kTextDefaultFunction, 148)         \
    X(kTextNotAssigned, 149)             \
    X(kTextSpecialFunctions, 150)        \
    X(kTextProfileSwitch, 151)           \
    X(kTextLightingSwitch, 152)          \
    X(kTextReportRateSwitch, 153)        \
    X(kTextBatteryCheck, 154)            \
    X(kTextPairing, 155)                 \
    X(kTextHold, 156)                    \
    X(kTextPressWord, 157)               \
    X(kTextReleaseWord, 158)             \
    X(kTextModifierKeys, 159)            \
    X(kTextKeyCombination, 160)          \
    X(kTextRapidFire, 161)               \
    X(kTextPressAKey, 162)               \
    X(kTextCtrlKey, 163)                 \
    X(kTextWinKey, 164)                  \
    X(kTextAltKey, 165)                  \
    X(kTextShiftKey, 166)                \
    X(kTextKeyWord, 167)                 \
    X(kTextCapturedKey, 168)             \
    X(kTextNoKeyCaptured, 169)           \
    X(kTextAskRestoreButton, 170)        \
    X(kTextResetButtonTitle, 171)        \
    X(kTextButtonRestored, 172)          \
    X(kTextAllButtonsRestored, 173)      \
    X(kTextSavedToMouse, 174)            \
    X(kTextLeftButtonLocked, 175)        \
    X(kTextNotAllowed, 176)              \
    X(kTextKeyPageNotice, 177)           \
    X(kTextSelectButtonFirst, 178)       \
    X(kTextButtonFunctionSaved, 179)     \
    X(kTextTripleClickItem, 180)         \
    X(kTextDpiLock, 181)                 \
    X(kTextFireKey, 182)                 \
    X(kTextClosePanel, 183)              \
    X(kTextFireKeySettings, 184)         \
    X(kTextFireKeyTimes, 185)            \
    X(kTextFireKeyInterval, 186)         \
    X(kTextFireKeyRange, 187)            \
    X(kTextDpiSettings, 250)             \
    X(kTextDpiStages, 251)               \
    X(kTextStageCount, 252)              \
    X(kTextRestoreDpiDefaults, 253)      \
    X(kTextApplyDpi, 254)                \
    X(kTextReportRate, 255)              \
    X(kTextRestoreReportRate, 256)       \
    X(kTextLiftOffDistance, 257)         \
    X(kTextAskRestoreDpi, 258)           \
    X(kTextSystemMouseSettings, 259)     \
    X(kTextPerformance, 260)             \
    X(kTextLighting, 265)                \
    X(kTextLightEffect, 266)             \
    X(kTextRestoreLighting, 267)         \
    X(kTextBrightnessLabel, 268)         \
    X(kTextSpeedLabel, 269)              \
    X(kTextColourLabel, 270)             \
    X(kTextCustomColour, 271)            \
    X(kTextPresetColours, 272)           \
    X(kTextAskRestoreLighting, 275)      \
    X(kTextResetLightingTitle, 276)      \
    X(kTextBrightnessValue, 278)         \
    X(kTextSpeedValue, 279)              \
    X(kTextEffectFlowing, 280)           \
    X(kTextEffectBreathing, 281)         \
    X(kTextEffectSteady, 282)            \
    X(kTextEffectNeon, 283)              \
    X(kTextEffectRainbowWave, 284)       \
    X(kTextEffectOff, 285)               \
    X(kTextMacroList, 350)               \
    X(kTextCustomWord, 351)              \
    X(kTextMacroName, 352)               \
    X(kTextNewMacro, 353)                \
    X(kTextRename, 354)                  \
    X(kTextRecordingTitle, 355)          \
    X(kTextEvents, 356)                  \
    X(kTextDeleteEvent, 357)             \
    X(kTextStartRecording, 358)          \
    X(kTextStopRecording, 359)           \
    X(kTextDelayLabel, 360)              \
    X(kTextNoDelay, 361)                 \
    X(kTextRecordDelays, 362)            \
    X(kTextFixedDelay, 363)              \
    X(kTextPlayMode, 364)                \
    X(kTextRepeatWhileHeld, 365)         \
    X(kTextPressAgainToStop, 366)        \
    X(kTextPlay, 367)                    \
    X(kTextInsertEvent, 368)             \
    X(kTextTimesUnit, 369)               \
    X(kTextMillisecondsUnit, 370)        \
    X(kTextPlayCount, 371)               \
    X(kTextMacroEvents, 372)             \
    X(kTextSelectedMacro, 373)           \
    X(kTextNoMacroSelected, 374)         \
    X(kTextMacroSaved, 375)              \
    X(kTextAskDeleteMacro, 376)          \
    X(kTextDeleteMacroTitle, 377)        \
    X(kTextMacroFileUnreadable, 378)     \
    X(kTextMacroFileUnwritable, 379)     \
    X(kTextMacroImported, 380)           \
    X(kTextMacroExported, 381)           \
    X(kTextEventPress, 382)              \
    X(kTextEventRelease, 383)            \
    X(kTextEditEvent, 384)               \
    X(kTextPressNewKey, 385)             \
    X(kTextMacroFull, 386)               \
    X(kTextSelectMacroFirst, 387)        \
    X(kTextEventList, 388)               \
    X(kTextMacroSettings, 389)           \
    X(kTextEventType, 390)               \
    X(kTextEventColumn, 391)             \
    X(kTextMouseButtonCaption, 392)      \
    X(kTextEventMouseButton, 393)        \
    X(kTextEventKey, 394)                \
    X(kTextEventDelay, 395)              \
    X(kTextEventValue, 396)              \
    X(kTextInsertKey, 397)               \
    X(kTextInsertDelay, 398)             \
    X(kTextInsertMouseButton, 399)       \
    X(kTextMoveToTop, 400)               \
    X(kTextMoveUp, 401)                  \
    X(kTextMoveDown, 402)                \
    X(kTextMoveToBottom, 403)            \
    X(kTextClearAll, 404)                \
    X(kTextCopyMacro, 405)               \
    X(kTextRenameMacro, 406)             \
    X(kTextImportMacro, 407)             \
    X(kTextExportMacro, 408)             \
    X(kTextMacroFiles, 409)              \
    X(kTextImportMacroList, 410)         \
    X(kTextExportMacroList, 411)         \
    X(kTextRecordingHint, 412)           \
    X(kTextRecordingStopped, 413)        \
    X(kTextInsertWord, 414)              \
    X(kTextInsertLeftButton, 415)        \
    X(kTextInsertMiddleButton, 416)      \
    X(kTextInsertRightButton, 417)       \
    X(kTextSensor, 501)                  \
    X(kTextSensorSettings, 502)          \
    X(kTextHelpSensorOptions, 503)       \
    X(kTextHelp, 504)                    \
    X(kTextHelpButtonResponse, 505)      \
    X(kTextHelpButtonResponseTitle, 506) \
    X(kTextHelpLiftOffTitle, 507)        \
    X(kTextHelpAngleSnapping, 508)       \
    X(kTextHelpLiftOff, 509)             \
    X(kTextMoreInformation, 510)         \
    X(kTextHelpRippleControl, 511)       \
    X(kTextHelpMotionSync, 512)          \
    X(kTextButtonResponse, 513)          \
    X(kTextButtonResponseRange, 514)     \
    X(kTextMotionSync, 515)              \
    X(kTextRippleControl, 516)           \
    X(kTextAngleSnapping, 517)           \
    X(kTextPowerSaving, 518)             \
    X(kTextSleep, 519)                   \
    X(kTextSleepAfter, 520)              \
    X(kTextNever, 521)                   \
    X(kTextBattery, 522)                 \
    X(kTextCharging, 523)                \
    X(kTextBatteryLow, 524)              \
    X(kTextFullyCharged, 525)            \
    X(kTextHertzUnit, 526)               \
    X(kTextRate125Hz, 527)               \
    X(kTextRate250Hz, 528)               \
    X(kTextRate500Hz, 529)               \
    X(kTextRate1000Hz, 530)              \
    X(kTextRate2000Hz, 531)              \
    X(kTextRate4000Hz, 532)              \
    X(kTextWakeOnMove, 533)              \
    X(kTextLightsOffOnMove, 534)         \
    X(kTextRate8000Hz, 535)              \
    X(kTextLightOffAfter, 536)           \
    X(kTextMinutesUnit, 537)             \
    X(kTextSecondsUnit, 538)             \
    X(kTextMouseFirmware, 551)           \
    X(kTextReceiverFirmware, 552)        \
    X(kTextFactoryReset, 558)            \
    X(kTextFactoryResetTitle, 570)       \
    X(kTextAskFactoryReset, 571)         \
    X(kTextNoticeTitle, 576)             \
    X(kTextCheckForUpdates, 578)         \
    X(kTextUpToDate, 580)                \
    X(kTextSoftwareUpdate, 581)          \
    X(kTextNewVersion, 582)              \
    X(kTextAskUpdateNow, 583)            \
    X(kTextDownloadingFirmware, 590)     \
    X(kTextPreparingFirmware, 591)       \
    X(kTextUpdatingFirmware, 592)        \
    X(kTextUpdateComplete, 593)          \
    X(kTextFirmwareUpdateHeading, 596)   \
    X(kTextLanguage, 600)                \
    X(kTextProgramSettings, 601)         \
    X(kTextSoftwareVersion, 602)         \
    X(kTextStartup, 603)                 \
    X(kTextStartWithSystem, 604)         \
    X(kTextStartMinimized, 605)          \
    X(kTextGeneral, 606)                 \
    X(kTextOnClosingWindow, 607)         \
    X(kTextMinimizeToTray, 608)          \
    X(kTextExitProgram, 609)             \
    X(kTextAbout, 610)                   \
    X(kTextSettingsFactoryReset, 611)    \
    X(kTextSettingsCheckForUpdates, 612) \
    X(kTextSettingsBack, 613)            \
    X(kTextSupport, 614)                 \
    X(kTextFeedback, 615)                \
    X(kTextHelpAndFaq, 616)              \
    X(kTextSaving, 630)                  \
    X(kTextSettingsFileTitle, 640)       \
    X(kTextSettingsFileSetAside, 641)    \
    X(kTextSettingsFileCannotOpen, 642)  \
    X(kTextSettingsFileCannotWrite, 643)

// Unscoped, so an enumerator converts to int wherever a text number is taken (GetText(int id) in
// LanguageTexts.h). The numbers have gaps, and a value between two listed numbers names no text.
enum TextId : int {
// Each X(name, number) becomes "name = number,"; the comma after the last enumerator is allowed.
// The helper macro is undefined right after use so its name does not leak to includers.
#define VELLOMIR_TEXT_ID_ENUMERATOR(name, number) name = number,
    // The same list is expanded again just below into kAllTextIds, so a line added here becomes
    // both an enumerator and an array element.
    VELLOMIR_TEXT_IDS(VELLOMIR_TEXT_ID_ENUMERATOR)
#undef VELLOMIR_TEXT_ID_ENUMERATOR
};

// Every named text, in the order of the list.
inline constexpr TextId kAllTextIds[] = {
#define VELLOMIR_TEXT_ID_ELEMENT(name, number) name,
    VELLOMIR_TEXT_IDS(VELLOMIR_TEXT_ID_ELEMENT)
#undef VELLOMIR_TEXT_ID_ELEMENT
};
// adjacent_find with greater_equal stops at the first neighbouring pair whose first number is not
// smaller than the second. Reaching the end therefore means the numbers rise strictly, which rules
// out both disorder and duplicates; an enum alone would accept two names with one value. Example:
// 5, 6, 11 passes, but listing 23 before 22 finds the pair (23, 22) and fails the build. This runs
// in the compiler because the array is constexpr and adjacent_find is constexpr since C++20.
static_assert(std::adjacent_find(std::begin(kAllTextIds), std::end(kAllTextIds), std::greater_equal<>()) ==
                  std::end(kAllTextIds),
              "text numbers are listed in rising order, each once");

}  // namespace vellomir
