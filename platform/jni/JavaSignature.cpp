#include "platform/jni/JavaSignature.h"

namespace platform::jni {
namespace {

bool isReference(JavaType t) {
  return t == JavaType::kString || t == JavaType::kBytes || t == JavaType::kObject;
}

// Reads one field type at sig[pos]; on success advances pos past it.
std::optional<JavaType> readType(std::string_view sig, size_t& pos) {
  if (pos >= sig.size()) return std::nullopt;
  switch (sig[pos]) {
    case 'Z':
      ++pos;
      return JavaType::kBoolean;
    case 'I':
      ++pos;
      return JavaType::kInt;
    case 'J':
      ++pos;
      return JavaType::kLong;
    case 'F':
      ++pos;
      return JavaType::kFloat;
    case 'D':
      ++pos;
      return JavaType::kDouble;
    case 'L': {
      size_t end = sig.find(';', pos);
      if (end == std::string_view::npos || end == pos + 1) return std::nullopt;
      std::string_view name = sig.substr(pos + 1, end - pos - 1);
      if (name.find_first_of("()[.") != std::string_view::npos) return std::nullopt;
      pos = end + 1;
      return name == "java/lang/String" ? JavaType::kString : JavaType::kObject;
    }
    case '[': {
      size_t start = pos;
      while (pos < sig.size() && sig[pos] == '[') ++pos;
      if (pos >= sig.size()) return std::nullopt;
      size_t dims = pos - start;
      if (sig[pos] == 'L') {
        if (!readType(sig, pos)) return std::nullopt;
        return JavaType::kObject;
      }
      if (dims == 1 && sig[pos] == 'B') {
        ++pos;
        return JavaType::kBytes;
      }
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<JavaSignature> parseJavaSignature(std::string_view sig) {
  JavaSignature out;
  size_t pos = 0;
  if (sig.empty() || sig[pos++] != '(') return std::nullopt;
  while (pos < sig.size() && sig[pos] != ')') {
    auto t = readType(sig, pos);
    if (!t) return std::nullopt;
    out.params.push_back(*t);
  }
  if (pos >= sig.size()) return std::nullopt;
  ++pos;  // ')'
  if (pos < sig.size() && sig[pos] == 'V') {
    ++pos;
    out.result = JavaType::kVoid;
  } else {
    auto t = readType(sig, pos);
    if (!t) return std::nullopt;
    out.result = *t;
  }
  if (pos != sig.size()) return std::nullopt;
  return out;
}

bool fitsParameter(JavaType param, const JavaValue& value) {
  if (value.type() == param) return param != JavaType::kVoid && param != JavaType::kNull;
  return value.isNull() && isReference(param);
}

bool argumentsFit(const JavaSignature& signature, const std::vector<JavaValue>& args) {
  if (args.size() != signature.params.size()) return false;
  for (size_t i = 0; i < args.size(); ++i)
    if (!fitsParameter(signature.params[i], args[i])) return false;
  return true;
}

}  // namespace platform::jni
