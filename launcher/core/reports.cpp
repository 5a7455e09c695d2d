/*
 * Builds each Notice from the shared texts through Tr and Format, with the converter's or the
 * system's own words as the detail. Save failures go through SaveFailure, which joins a fixed
 * headline with a reason that Reason picks from the thrown exception's type and error condition.
 * Converter error numbers are looked up in kAdvice to pair a what-happened text with advice;
 * numbers outside the table keep only the converter's own message behind "Error N".
 */
#include "reports.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <system_error>

#include "error_numbers.h"
#include "settings_access.h"
#include "text_rules.h"

namespace launcher {
namespace {

// A file's name as the converter writes one in its messages, so that it reads the same and is
// never broken across lines (BreakLines).
std::string Quoted(std::string_view path) { return '"' + std::string(path) + '"'; }

// Picks a plain-words reason by the exception's type: the undecodable settings error first, then a
// system error whose portable condition is one of the known ones, and otherwise the exception's
// own what() inside ReasonSystem.
std::string Reason(const std::exception& failure, Language lang) {
    if (dynamic_cast<const UndecodableSettingsError*>(&failure))
        return std::string(Tr(TextId::ReasonUndecodable, lang));
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
        // default_error_condition maps the platform's own error code onto the portable errc
        // values, so one comparison serves every system.
        std::error_condition c = system->code().default_error_condition();
        if (c == std::errc::permission_denied || c == std::errc::operation_not_permitted)
            return std::string(Tr(TextId::ReasonProtected, lang));
        if (c == std::errc::read_only_file_system) return std::string(Tr(TextId::ReasonReadOnlyDisk, lang));
        if (c == std::errc::no_space_on_device || c == std::errc::file_too_large)
            return std::string(Tr(TextId::ReasonDiskFull, lang));
    }
    return Format(Tr(TextId::ReasonSystem, lang), {failure.what()});
}

Notice SaveFailure(TextId what, std::optional<TextId> advice, std::string_view path, const std::exception& failure,
                   Language lang) {
    Notice n;
    // The headline and the reason stand on separate lines of the text; the window-state failure
    // passes no advice, so its advice stays as the Notice default.
    n.text = std::string(Tr(what, lang)) + '\n' + Reason(failure, lang);
    if (advice) n.advice = Tr(*advice, lang);
    n.detail = Quoted(path);
    return n;
}

// What happened at each of the converter's errors, and what the user can do about it.
constexpr struct {
    // Searched in order by find_if; each ErrorNumber listed here gives its matching what-happened
    // and advice texts.
    ErrorNumber error;
    TextId what, advice;
} kAdvice[] = {
    {ErrorNumber::CommandLineRefused, TextId::ErrorWhat1, TextId::Advice1},
    {ErrorNumber::WrongExtension, TextId::ErrorWhat2, TextId::Advice2},
    {ErrorNumber::InputMissing, TextId::ErrorWhat3, TextId::Advice3},
    {ErrorNumber::OutputUnwritable, TextId::ErrorWhat4, TextId::Advice4},
    {ErrorNumber::FormDifferent, TextId::ErrorWhat5, TextId::Advice5},
    {ErrorNumber::NoApplicationInZip, TextId::ErrorWhat6, TextId::Advice6},
    {ErrorNumber::SettingsUnusable, TextId::ErrorWhat7, TextId::Advice7},
};

}  // namespace

Notice ConverterErrorNotice(std::string_view number, std::string_view message, Language lang) {
    Notice n;
    int value = 0;
    // A number that is not an integer, even after blanks are trimmed, leaves only the converter's
    // message, with no number and no advice.
    if (!ParseInteger(TrimBlanks(number), value)) {
        n.text = message;
        return n;
    }
    // The number shown is the parsed value, so a recorded "0005" reads as "Error 5" and "0x10" as
    // "Error 16".
    const std::string shown = std::to_string(value);
    std::optional<ErrorNumber> error = ErrorNumberFrom(value);
    // When ErrorNumberFrom gives nothing, the predicate is false for every row, so an unknown
    // value falls through to the plain numbered message below.
    const auto* known =
        std::find_if(std::begin(kAdvice), std::end(kAdvice), [&](const auto& a) { return error && a.error == *error; });
    if (known == std::end(kAdvice)) {
        n.text = Format(Tr(TextId::ErrorNumbered, lang), {shown, message});
        return n;
    }
    if (lang == Language::English) {
        // The converter's own words are the reader's language: they say what happened.
        n.text = Format(Tr(TextId::ErrorNumbered, lang), {shown, message.empty() ? Tr(known->what, lang) : message});
        n.advice = Tr(known->advice, lang);
    } else {
        n.text = Tr(known->what, lang);
        n.advice = Tr(known->advice, lang);
        n.detail = Format(Tr(TextId::ErrorNumbered, lang), {shown, message});
    }
    // Only the two known-error branches reach ErrorBoxText; the early returns above hand their
    // text on unchanged.
    n.text = ErrorBoxText(n.text);
    return n;
}

Notice ConverterExitNotice(int exitCode, std::string_view errorOutput, Language lang) {
    Notice n;
    n.text = Format(Tr(TextId::ConverterExit, lang), {std::to_string(exitCode)});
    // Blanks at both ends of the standard error, Unicode spaces included, are cut off before it
    // becomes the detail.
    n.detail = TrimBlanks(errorOutput);
    return n;
}

Notice ConverterCrashNotice(Language lang) {
    Notice n;
    n.text = Tr(TextId::ConverterCrash, lang);
    return n;
}

Notice UndecodableSettingsNotice(std::string_view path, Language lang) {
    Notice n;
    n.text = Tr(TextId::UndecodableSettings, lang);
    n.detail = Quoted(path);
    return n;
}

Notice ModelTableSaveFailureNotice(std::string_view path, const std::exception& failure, Language lang) {
    return SaveFailure(TextId::ModelTableSaveFailed, TextId::ModelTableSaveAdvice, path, failure, lang);
}

Notice WindowStateSaveFailureNotice(std::string_view path, const std::exception& failure, Language lang) {
    return SaveFailure(TextId::WindowStateSaveFailed, std::nullopt, path, failure, lang);
}

}  // namespace launcher
