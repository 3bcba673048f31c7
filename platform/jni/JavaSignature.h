#pragma once
// JNI method signatures, read before any call: a malformed signature or arguments that
// do not fit it would make JNI read garbage, so both hosts refuse the call instead.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/jni/JavaHost.h"

namespace platform::jni {

// What one parameter or the result of a method is. Reference types other than String
// and byte[] are kObject.
struct JavaSignature {
  std::vector<JavaType> params;  // each one of kBoolean..kObject
  JavaType result = JavaType::kVoid;
};

// Parses "(I[BLjava/lang/String;)Z". The primitive types byte, char and short and
// arrays other than byte[] of primitives are refused: no call of ours uses them. Arrays of
// references ("[Ljava/lang/String;") are objects.
std::optional<JavaSignature> parseJavaSignature(std::string_view signature);

// Whether the value may be passed for a parameter of that type: the same type, or null
// for any reference type.
bool fitsParameter(JavaType param, const JavaValue& value);

// Whether every argument fits its parameter and the counts agree.
bool argumentsFit(const JavaSignature& signature, const std::vector<JavaValue>& args);

}  // namespace platform::jni
