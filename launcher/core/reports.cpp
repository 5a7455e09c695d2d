#include "reports.h"

#include <optional>
#include <system_error>

#include "error_numbers.h"
#include "settings_access.h"
#include "text_rules.h"

namespace launcher {
namespace {

std::string Reason(const std::exception& failure, Language lang) {
    if (dynamic_cast<const UndecodableSettingsError*>(&failure))
        return std::string(Tr(TextId::ReasonUndecodable, lang));
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
        std::error_condition c = system->code().default_error_condition();
        if (c == std::errc::permission_denied || c == std::errc::operation_not_permitted)
            return std::string(Tr(TextId::ReasonProtected, lang));
        if (c == std::errc::read_only_file_system) return std::string(Tr(TextId::ReasonReadOnlyDisk, lang));
        if (c == std::errc::no_space_on_device || c == std::errc::file_too_large)
            return std::string(Tr(TextId::ReasonDiskFull, lang));
    }
    return Format(Tr(TextId::ReasonSystem, lang), {failure.what()});
}

std::string SaveFailureText(TextId what, std::string_view path, const std::exception& failure, Language lang) {
    return std::string(Tr(what, lang)) + '\n' + std::string(path) + '\n' + Reason(failure, lang);
}

// What the user can do about each of the converter's errors.
constexpr struct {
    ErrorNumber error;
    TextId advice;
} kAdvice[] = {
    {ErrorNumber::CommandLineRefused, TextId::Advice1}, {ErrorNumber::WrongExtension, TextId::Advice2},
    {ErrorNumber::InputMissing, TextId::Advice3},       {ErrorNumber::OutputUnwritable, TextId::Advice4},
    {ErrorNumber::FormDifferent, TextId::Advice5},      {ErrorNumber::NoApplicationInZip, TextId::Advice6},
    {ErrorNumber::SettingsUnusable, TextId::Advice7},
};

std::optional<TextId> AdviceFor(ErrorNumber error) {
    for (const auto& a : kAdvice)
        if (a.error == error) return a.advice;
    return std::nullopt;
}

}  // namespace

std::string ConverterErrorText(std::string_view number, std::string_view message, Language lang) {
    int n = 0;
    if (!ParseInteger(TrimBlanks(number), n)) return std::string(message);
    std::string text = Format(Tr(TextId::ErrorNumbered, lang), {std::to_string(n), message});
    if (const std::optional<ErrorNumber> error = ErrorNumberFrom(n))
        if (const std::optional<TextId> advice = AdviceFor(*error))
            text += (text.ends_with('.') ? "\n" : ".\n") + std::string(Tr(*advice, lang));
    return text;
}

std::string ConverterExitText(int exitCode, std::string_view errorOutput, Language lang) {
    std::string text = Format(Tr(TextId::ConverterExit, lang), {std::to_string(exitCode)});
    std::string_view said = TrimBlanks(errorOutput);
    if (!said.empty()) text += '\n' + std::string(said);
    return text;
}

std::string ConverterCrashText(Language lang) { return std::string(Tr(TextId::ConverterCrash, lang)); }

std::string UndecodableSettingsText(std::string_view path, Language lang) {
    return Format(Tr(TextId::UndecodableSettings, lang), {path});
}

std::string ModelTableSaveFailureText(std::string_view path, const std::exception& failure, Language lang) {
    return SaveFailureText(TextId::ModelTableSaveFailed, path, failure, lang);
}

std::string WindowStateSaveFailureText(std::string_view path, const std::exception& failure, Language lang) {
    return SaveFailureText(TextId::WindowStateSaveFailed, path, failure, lang);
}

}  // namespace launcher
