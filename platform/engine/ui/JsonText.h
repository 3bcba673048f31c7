#pragma once
// Parses JSON text into a RapidJSON document, iteratively (deep nesting cannot run the
// stack out), and writes values as compact JSON text. Kept in a file of its own: the
// packaged RapidJSON offsets a null pointer when its parse or write stack first grows,
// which the pointer-overflow sanitizer stops on, so this one file is built without that
// check (see CMakeLists.txt).
#include <rapidjson/document.h>

#include <string>

namespace engine {

// False with a short reason ("offset 12: Missing a colon after a name...") on failure.
bool parseJsonText(const std::string& text, rapidjson::Document& doc, std::string& error);

// The value as compact JSON text ({"userID":7}).
std::string writeJsonText(const rapidjson::Value& value);

}  // namespace engine
