/*
 * Builds each error's message from its number's fixed text, adding a blank and the option in
 * double quotes when there is one.
 */
#include "tessvik_error.h"

TessvikError::TessvikError(ErrorNumber no, std::string option)
    : std::runtime_error(std::string(ErrorMessage(no)) + (option.empty() ? "" : " \"" + option + "\"")),
      no(no),
      option(std::move(option)) {}
