/*
 * Maps each error number to its fixed message through a table indexed by number minus one. A
 * compile-time check keeps the rows in number order, so both lookups are a direct index.
 */
#include "error_numbers.h"

#include <iterator>

namespace {

constexpr struct {
    ErrorNumber error;
    const char* message;
} kErrors[] = {
    {ErrorNumber::CommandLineRefused, "Input file name isn't designated."},
    {ErrorNumber::WrongExtension, "Input file extension isn't 'zip' and 'xml'."},
    {ErrorNumber::InputMissing, "Input file doesn't exist."},
    {ErrorNumber::OutputUnwritable, "Other application use this output file."},
    {ErrorNumber::FormDifferent, "The form of input file is different."},
    {ErrorNumber::NoApplicationInZip, "Input file doesn't exist in zip file."},
    {ErrorNumber::SettingsUnusable, "Cannot Open Tessvik.ini file."},
};

// The table is in number order, 1 to 7, so a number finds its row at once.
constexpr bool InNumberOrder() {
    for (std::size_t i = 0; i < std::size(kErrors); ++i)
        if (NumberOf(kErrors[i].error) != static_cast<int>(i) + 1) return false;
    return true;
}
static_assert(InNumberOrder());

}  // namespace

// FormDifferent, number 5, reads row 4.
const char* ErrorMessage(ErrorNumber error) { return kErrors[NumberOf(error) - 1].message; }

std::optional<ErrorNumber> ErrorNumberFrom(int number) {
    // Any number outside 1 to the row count, such as 0 or 8, gives nullopt instead of reading past
    // the table.
    if (number < 1 || number > static_cast<int>(std::size(kErrors))) return std::nullopt;
    return kErrors[number - 1].error;
}
