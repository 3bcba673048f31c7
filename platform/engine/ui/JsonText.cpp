/*
 * Wraps RapidJSON for parsing and compact writing, and turns a parse failure into one line of text
 * with its offset.
 */
#include "platform/engine/ui/JsonText.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine {

bool parseJsonText(const std::string& text, rapidjson::Document& doc, std::string& error) {
  // The stop-when-done flag ends parsing after the first complete value, so text following it is
  // not an error.
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(text.c_str(),
                                                                               text.size());
  // On success `error` keeps whatever it held before.
  if (!doc.HasParseError()) return true;
  error = "offset " + std::to_string(doc.GetErrorOffset()) + ": " +
          rapidjson::GetParseError_En(doc.GetParseError());
  return false;
}

std::string writeJsonText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
