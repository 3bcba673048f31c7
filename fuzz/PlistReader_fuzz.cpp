// Any bytes as a property list (frame lists and settings come as such files): the reader
// must refuse with an empty value or give a tree, and every value in it must convert.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ui/PlistReader.h"

namespace {

void Walk(const engine::PlistValue& v, int depth) {
  if (depth > engine::PlistReader::kMaxDepth + 1) __builtin_trap();
  v.asString();
  v.asNumber();
  v.asBool();
  std::vector<float> numbers;
  engine::parseBraceNumbers(v.asString(), numbers);
  v.get("frames");
  for (const auto& entry : v.entries()) Walk(entry.second, depth + 1);
  for (const auto& item : v.items()) Walk(item, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::PlistValue value;
  if (!engine::PlistReader::readText(text, value)) {
    if (value.kind() != engine::PlistValue::Kind::None) __builtin_trap();
    return 0;
  }
  Walk(value, 0);
  return 0;
}
