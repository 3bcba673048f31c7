#pragma once
// Stand-in for the device's log: "tag: line" on stderr, or into a sink that tests install.
#include <functional>
#include <string>

namespace platform::log {

enum Priority { kVerbose = 2, kDebug = 3, kInfo = 4, kWarn = 5, kError = 6 };

// Thread-safe; the text is written as one line (a trailing newline is not doubled).
void write(int priority, const char* tag, const char* text);

using Sink = std::function<void(int priority, const std::string& tag, const std::string& text)>;

// Replaces stderr as the destination; an empty sink restores stderr.
void setSink(Sink sink);

}  // namespace platform::log
