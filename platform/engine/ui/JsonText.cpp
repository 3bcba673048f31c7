#include "platform/engine/ui/JsonText.h"

#include <rapidjson/error/en.h>

namespace engine {

bool parseJsonText(const std::string& text, rapidjson::Document& doc, std::string& error) {
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(text.c_str(),
                                                                               text.size());
  if (!doc.HasParseError()) return true;
  error = "offset " + std::to_string(doc.GetErrorOffset()) + ": " +
          rapidjson::GetParseError_En(doc.GetParseError());
  return false;
}

}  // namespace engine
