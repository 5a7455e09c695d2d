#pragma once
// The core's answers as the JSON the page's script draws.
#include <string>

#include "page_core.h"

namespace web {

std::string ToJson(const launcher::PageDisplay& display);
std::string ToJson(const launcher::ModelView& view);
std::string ToJson(const launcher::PageDesign& design);

}  // namespace web
