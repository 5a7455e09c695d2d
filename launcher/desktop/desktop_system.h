#pragma once
// What both desktop views' systems do alike: the settings file on disk, read whole and replaced
// under the settings lock that the converter takes too (common/), and the process's current
// folder. The Qt platform layer and the Windows system derive from it and add the rest of
// launcher::System.
#include "system.h"

namespace launcher {

class DesktopSystem : public System {
public:
    std::string CurrentFolder() const override;
    std::optional<std::string> ReadSettings(const std::string& path) const override;
    void UpdateSettings(const std::string& path, const SettingsChange& change) override;
};

}  // namespace launcher
