// The file verbs: profiles and macros to and from their XML files, as the window's import and export
// do. An import that fails changes nothing.

#include "app/CliValues.h"
#include "app/CliVerbs.h"
#include "common/Text.h"
#include "macros/MacroFiles.h"
#include "profiles/ProfileFile.h"
#include "storage/MacroStore.h"
#include "storage/ProfileStore.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

// Maps a macro-file status to the verb's outcome. Ok is success. NoSuchMacro gives kExitOutOfRange
// and leaves the file out of the message. DatabaseFailed gives kExitFailed. Each other listed
// status gives kExitFile with the file's name first. The return after the switch handles a value
// that matches none of the listed enumerators.
CliOutcome MacroFileFailure(MacroFileStatus status, const std::string& file) {
    switch (status) {
        case MacroFileStatus::Ok:
            return CliOutcome::Ok();
        case MacroFileStatus::Unreadable:
            return CliOutcome::Fail(kExitFile, file + " cannot be read or is not well-formed XML");
        case MacroFileStatus::WrongRoot:
            return CliOutcome::Fail(kExitFile, file + " is not a macro file");
        case MacroFileStatus::WrongLayout:
            // The message names both import verbs because import-macro reads one macro and
            // import-macros several, so a file in the other layout lands here.
            return CliOutcome::Fail(kExitFile, file +
                                                   " holds no macro in this layout (one macro: import-macro; "
                                                   "several: import-macros)");
        case MacroFileStatus::OutOfOrder:
            return CliOutcome::Fail(kExitFile, file + " has its events before the macro's settings");
        case MacroFileStatus::InvalidEvents:
            return CliOutcome::Fail(kExitFile, file + " holds events a macro cannot have");
        case MacroFileStatus::NoSuchMacro:
            return CliOutcome::Fail(kExitOutOfRange, "there is no such macro");
        case MacroFileStatus::DatabaseFailed:
            return CliOutcome::Fail(kExitFailed,
                                    "the macro store did not take the change; nothing was changed");
        case MacroFileStatus::WriteFailed:
            return CliOutcome::Fail(kExitFile, file + " cannot be written");
    }
    return CliOutcome::Fail(kExitFailed, "unexpected result for " + file);
}

// On failure the status goes through MacroFileFailure. On success each added macro is listed as
// "id name", and the plural "s" is dropped for exactly one. For example, macros 3 "Fire" and 7
// "Copy" from f.xml give "2 macros imported from f.xml: 3 Fire, 7 Copy".
CliOutcome ReportImported(CliContext& context, const MacroImportResult& result, const std::string& file) {
    if (result.status != MacroFileStatus::Ok) return MacroFileFailure(result.status, file);
    std::string names;
    for (const MacroInfo& macro : result.added)
        names += StrFormat("%s%d %s", names.empty() ? "" : ", ", macro.macro_id, macro.name.c_str());
    ReportDone(context, StrFormat("%zu macro%s imported from %s: %s", result.added.size(),
                                  result.added.size() == 1 ? "" : "s", file.c_str(), names.c_str()));
    return CliOutcome::Ok();
}

// Both profile verbs build their file options here from the session: the language's word for
// "profile" and the current model's lighting page.
ProfileFileOptions Options(CliSession& session) {
    return ProfileFileOptions{session.Text(kTextProfileWord), session.Model().lighting_page};
}

}  // namespace

// Works on the current profile unless --profile is given. That option must parse as a whole number
// (else kExitUsage) and name a profile whose name the store returns (else kExitOutOfRange). A
// failed export becomes kExitFile.
CliOutcome ExportProfileVerb(CliContext& context) {
    CliSession& session = context.session;
    int profile = session.CurrentProfile();
    if (const auto chosen = context.arguments.Option("profile")) {
        const auto number = ParseWholeNumber(*chosen);
        if (!number) return CliOutcome::Fail(kExitUsage, "profile \"" + *chosen + "\" is not a number");
        std::string name;
        // The name is read only to prove the profile exists; the string is discarded.
        if (!GetProfileName(*number, name)) {
            return CliOutcome::Fail(kExitOutOfRange, StrFormat("there is no profile %d", *number));
        }
        profile = *number;
    }
    const std::string& file = context.Operand(0);
    if (!ExportProfileFile(profile, file, Options(session))) {
        return CliOutcome::Fail(kExitFile, file + " cannot be written");
    }
    ReportDone(context, StrFormat("profile %d written to %s", profile, file.c_str()));
    return CliOutcome::Ok();
}

// The file is always read into the current profile; there is no option to pick another.
CliOutcome ImportProfileVerb(CliContext& context) {
    CliSession& session = context.session;
    const std::string& file = context.Operand(0);
    const int profile = session.CurrentProfile();
    bool writeRequested = false;
    // writeRequested becomes true only if ImportProfileFile invokes this callback. If it is never
    // called, the verb reports success without sending anything to the mouse.
    const ProfileImportResult result =
        ImportProfileFile(file, profile, Options(session), [&writeRequested] { writeRequested = true; });
    switch (result.status) {
        case ProfileFileStatus::Ok:
            break;
        case ProfileFileStatus::Unreadable:
            return CliOutcome::Fail(kExitFile, file + " cannot be read or is not well-formed XML");
        case ProfileFileStatus::NotAProfile:
            return CliOutcome::Fail(kExitFile, file + " is not a profile file");
        case ProfileFileStatus::StoreFailed:
            return CliOutcome::Fail(kExitFailed,
                                    "the profile store did not take the profile; nothing was changed");
    }
    const std::string done = StrFormat("%s read into profile %d (now named %s)", file.c_str(), profile,
                                       result.profile_name.c_str());
    // Without the mouse the profile waits in the store; it is written when it is next chosen.
    if (!writeRequested || !session.MouseReachable()) {
        ReportDone(context, done + "; not written to the mouse, which is not connected");
        return CliOutcome::Ok();
    }
    // Both conditions held, so the whole profile is sent with kJobWriteAll and the import message
    // is reported with that send's result.
    return SendAndReport(context, kJobWriteAll, done);
}

// The first operand selects the macro; the second is the file. If the operand parses as a whole
// number it is matched only against ids, otherwise only against names. So a macro named "12"
// cannot be chosen by name. The loop does not stop at a match, so with duplicate names the last
// listed macro wins.
CliOutcome ExportMacroVerb(CliContext& context) {
    const std::string& wanted = context.Operand(0);
    const std::string& file = context.Operand(1);
    std::vector<MacroInfo> macros;
    ListMacros(macros);
    const auto id = ParseWholeNumber(wanted);
    const MacroInfo* chosen = nullptr;
    for (const MacroInfo& macro : macros) {
        if (id ? macro.macro_id == *id : macro.name == wanted) chosen = &macro;
    }
    if (chosen == nullptr)
        return CliOutcome::Fail(kExitOutOfRange, "there is no macro \"" + wanted + "\" (see \"macros\")");
    const MacroFileStatus status = ExportMacroFile(chosen->macro_id, file);
    if (status != MacroFileStatus::Ok) return MacroFileFailure(status, file);
    ReportDone(context, StrFormat("macro %d (%s) written to %s", chosen->macro_id, chosen->name.c_str(),
                                  file.c_str()));
    return CliOutcome::Ok();
}

CliOutcome ExportMacrosVerb(CliContext& context) {
    const std::string& file = context.Operand(0);
    const MacroFileStatus status = ExportAllMacrosFile(file);
    if (status != MacroFileStatus::Ok) return MacroFileFailure(status, file);
    std::vector<MacroInfo> macros;
    // The count is ListMacros' return value, taken after the export succeeded. The message always
    // says "macros", even for one.
    ReportDone(context, StrFormat("%d macros written to %s", ListMacros(macros), file.c_str()));
    return CliOutcome::Ok();
}

// The one operand is both the path read and the name shown in every message.
CliOutcome ImportMacroVerb(CliContext& context) {
    return ReportImported(context, ImportMacroFile(context.Operand(0)), context.Operand(0));
}

// Same as ImportMacroVerb but through ImportMacrosFile, so the file must hold several macros.
CliOutcome ImportMacrosVerb(CliContext& context) {
    return ReportImported(context, ImportMacrosFile(context.Operand(0)), context.Operand(0));
}

}  // namespace vellomir
