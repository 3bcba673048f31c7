#pragma once
// One log line of the UI layer, and the "say it once" form used for missing images,
// frames and layout names so that a screen built every frame does not flood the log.
#include <string>

namespace engine {

void uiLog(const std::string& line);
// Logs the line only the first time this key is seen (until forgetLoggedOnce()).
void uiLogOnce(const std::string& key, const std::string& line);
void forgetLoggedOnce();

}  // namespace engine
