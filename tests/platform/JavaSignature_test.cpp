#include "platform/jni/JavaSignature.h"

#include <gtest/gtest.h>

using platform::jni::argumentsFit;
using platform::jni::fitsParameter;
using platform::jni::JavaType;
using platform::jni::JavaValue;
using platform::jni::parseJavaSignature;

TEST(JavaSignature, ReadsTheSignaturesOfOurCalls) {
  using T = JavaType;
  struct Case {
    const char* signature;
    std::vector<JavaType> params;
    JavaType result;
  };
  const Case cases[] = {
      {"()V", {}, T::kVoid},
      {"([B[BF[B)V", {T::kBytes, T::kBytes, T::kFloat, T::kBytes}, T::kVoid},
      {"([B[BI)Z", {T::kBytes, T::kBytes, T::kInt}, T::kBoolean},
      {"()Ljava/lang/String;", {}, T::kString},
      {"(Ljava/lang/String;)Ljava/lang/String;", {T::kString}, T::kString},
      {"(Z)[B", {T::kBoolean}, T::kBytes},
      {"(IIII)V", {T::kInt, T::kInt, T::kInt, T::kInt}, T::kVoid},
      {"()Ljava/lang/Object;", {}, T::kObject},
      {"(JD)J", {T::kLong, T::kDouble}, T::kLong},
      {"([Ljava/lang/String;[[Ljava/lang/Object;)V", {T::kObject, T::kObject}, T::kVoid},
      {"(Ljava/lang/StringBuilder;)Ljava/lang/Strings;", {T::kObject}, T::kObject},
  };
  for (const auto& c : cases) {
    auto parsed = parseJavaSignature(c.signature);
    ASSERT_TRUE(parsed) << c.signature;
    EXPECT_EQ(parsed->params, c.params) << c.signature;
    EXPECT_EQ(parsed->result, c.result) << c.signature;
  }
}

TEST(JavaSignature, RefusesWhatJniWouldMisread) {
  const char* bad[] = {
      "",          "V",           "(",          "()",        "(V)V",         "(I)",        "(I)VV",
      "()V)",      "(L;)V",       "(Ljava/lang/String)V",    "(Ljava.lang.String;)V",     "([)V",
      "([[B)V",    "([I)V",       "(B)V",       "(C)V",       "(S)V",        "(Q)V",       "()[",
      "(I) V",     "()Ljava/lang/String",     "(Ljava/lang/(String;)V",
  };
  for (const char* s : bad) EXPECT_FALSE(parseJavaSignature(s)) << '"' << s << '"';
}

TEST(JavaSignature, ArgumentsMustFitTheirParameters) {
  using T = JavaType;
  struct Case {
    JavaType param;
    JavaValue value;
    bool fits;
  };
  const Case cases[] = {
      {T::kInt, JavaValue::integer(1), true},
      {T::kInt, JavaValue::longInteger(1), false},
      {T::kInt, JavaValue::boolean(true), false},
      {T::kInt, JavaValue::null(), false},
      {T::kFloat, JavaValue::floating(1), true},
      {T::kFloat, JavaValue::doubleFloat(1), false},
      {T::kString, JavaValue::string("a"), true},
      {T::kString, JavaValue::textBytes("a"), false},
      {T::kString, JavaValue::null(), true},
      {T::kBytes, JavaValue::textBytes("a"), true},
      {T::kBytes, JavaValue::string("a"), false},
      {T::kBytes, JavaValue::null(), true},
      {T::kObject, JavaValue::null(), true},
      {T::kObject, JavaValue::string("a"), false},
      {T::kBoolean, JavaValue(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fitsParameter(c.param, c.value), c.fits)
        << static_cast<int>(c.param) << " " << c.value.describe();

  auto sig = parseJavaSignature("([B[BF)V");
  ASSERT_TRUE(sig);
  EXPECT_TRUE(argumentsFit(*sig, {JavaValue::textBytes("a"), JavaValue::textBytes("b"), JavaValue::floating(1)}));
  EXPECT_FALSE(argumentsFit(*sig, {JavaValue::textBytes("a"), JavaValue::textBytes("b")}));
  EXPECT_FALSE(argumentsFit(*sig, {JavaValue::textBytes("a"), JavaValue::textBytes("b"), JavaValue::floating(1),
                                   JavaValue::floating(1)}));
}

TEST(JavaValue, ReadsAsTheZeroValueOfAnotherType) {
  // Callers read a failed call's value as false, 0 or an empty text.
  JavaValue v = JavaValue::string("5");
  EXPECT_FALSE(v.asBool());
  EXPECT_EQ(v.asInt(), 0);
  EXPECT_EQ(v.asLong(), 0);
  EXPECT_TRUE(v.asBytes().empty());
  EXPECT_FALSE(v.asObject());
  EXPECT_EQ(JavaValue().asString(), "");
  EXPECT_EQ(JavaValue::longInteger(1LL << 40).asLong(), 1LL << 40);
  EXPECT_EQ(JavaValue::textBytes("ab").asBytesText(), "ab");
  EXPECT_EQ(JavaValue::textBytes(std::string("a\0b", 3)).asBytes().size(), 3u);
  EXPECT_TRUE(JavaValue::object(nullptr).isNull());
}
