#pragma once
// The one error type thrown deep in the reader, the input loading or a form: a numbered error
// and its option. The conversion catches it and returns it in its outcome (outcome.h); only run
// control reports it (error_report.h).
#include <stdexcept>
#include <string>

#include "error_numbers.h"

struct TessvikError : std::runtime_error {
    TessvikError(ErrorNumber no, std::string option);
    ErrorNumber no;
    std::string option;  // appended to the message in double quotes when not empty
};
