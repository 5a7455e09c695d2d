#pragma once
// What one conversion ends with, as a value. The conversion reports nothing itself: run control
// alone turns an outcome into the "Error=" line, [ERROR], [main], the viewer and the exit status.
#include <optional>
#include <string>
#include <utility>

#include "error_numbers.h"

// What [main] records once the form was chosen: the input name as given, and the procedure name,
// licence number and call sign of the common record ("" each when the code table does not name the
// procedure).
struct MainRecord {
    std::string fileName;
    std::string application;
    std::string license;
    std::string callsign;
};

struct Outcome {
    std::optional<ErrorNumber> error;  // the numbered error (2 to 6); none when there was none
    std::string option;                // appended to the error's message when not empty
    std::optional<MainRecord> main;    // none when the run stopped before the form was chosen
    std::string pdfName;               // the finished PDF, written there; "" when none was written
    std::string advice;                // a sentence for standard error after the report line, or ""

    // An error that ends the conversion before the form was chosen.
    static Outcome Failed(ErrorNumber error, std::string option) {
        Outcome outcome;
        outcome.error = error;
        outcome.option = std::move(option);
        return outcome;
    }
};
