#pragma once
// The engine's formatted log line, written at debug priority under the tag "engine".
namespace engine {
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
}
