/*
 * Plays the Java side of a JNI bridge in memory. Tests first store a behaviour per class and
 * method name; callStatic and callMethod then build a RecordedCall and hand it to call(), which
 * checks the signature, picks the behaviour, produces a result and appends the record with its
 * final status. One mutex guards the behaviours, the lacked classes and the call list, while the
 * attach and detach counters are atomics outside it.
 */
#include "tests/support/RecordingJavaHost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/jni/JavaSignature.h"

namespace testsupport {

using platform::jni::JavaCallStatus;
using platform::jni::JavaResult;
using platform::jni::JavaType;
using platform::jni::JavaValue;

namespace {

// The object that newObject hands out. Both fields are const, so they can be read from any thread
// without the host's mutex.
class RecordedObject : public platform::jni::JavaObjectRef {
 public:
  RecordedObject(std::string cls, std::string label) : className(std::move(cls)), label(std::move(label)) {}
  const std::string className;
  const std::string label;
};

// The answer when no function is configured. Its type must match the signature's result type or
// fitsResult would refuse it; the types not listed get null through the default case.
JavaValue zeroValue(JavaType type) {
  switch (type) {
    case JavaType::kBoolean:
      return JavaValue::boolean(false);
    case JavaType::kInt:
      return JavaValue::integer(0);
    case JavaType::kLong:
      return JavaValue::longInteger(0);
    case JavaType::kFloat:
      return JavaValue::floating(0);
    case JavaType::kDouble:
      return JavaValue::doubleFloat(0);
    case JavaType::kVoid:
      return JavaValue();
    default:
      return JavaValue::null();
  }
}

// What the real host could hand back for a result of that type.
bool fitsResult(JavaType result, const JavaValue& v) {
  // The type must match exactly, with no widening: an integer(5) answer fails for a kLong result.
  // Null passes only for the three reference types.
  if (v.type() == result) return true;
  return v.isNull() && (result == JavaType::kString || result == JavaType::kBytes || result == JavaType::kObject);
}

}  // namespace

// Wraps the fixed value in a function so that call() has just one kind of answer to run.
void RecordingJavaHost::answer(const std::string& className, const std::string& method, JavaValue value) {
  answer(className, method, [value](const RecordedCall&) { return value; });
}

void RecordingJavaHost::answer(const std::string& className, const std::string& method, Answer fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The key holds no signature, so overloads of a Java method share one behaviour, and a later
  // answer, lack or throwFrom for the same key replaces this one.
  behaviours_[{className, method}] = Behaviour{Behaviour::kAnswer, std::move(fn), {}};
}

void RecordingJavaHost::lack(const std::string& className, const std::string& method) {
  std::lock_guard<std::mutex> lock(mutex_);
  behaviours_[{className, method}] = Behaviour{Behaviour::kLack, {}, {}};
}

void RecordingJavaHost::lackClass(const std::string& className) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Kept apart from the behaviours: a lacked class wins over an answer set for one of its methods,
  // and nothing here removes it again.
  lackedClasses_.push_back(className);
}

void RecordingJavaHost::throwFrom(const std::string& className, const std::string& method,
                                  std::string description) {
  std::lock_guard<std::mutex> lock(mutex_);
  behaviours_[{className, method}] = Behaviour{Behaviour::kThrow, {}, std::move(description)};
}

platform::jni::JavaObject RecordingJavaHost::newObject(const std::string& className, const std::string& label) {
  return std::make_shared<RecordedObject>(className, label);
}

std::vector<RecordedCall> RecordingJavaHost::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<RecordedCall> RecordingJavaHost::calls(const std::string& method) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<RecordedCall> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
               [&](const RecordedCall& c) { return c.method == method; });
  return out;
}

void RecordingJavaHost::clearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Forgets only the records; configured behaviours and the attach counts stay.
  calls_.clear();
}

bool RecordingJavaHost::attachCurrentThread() {
  ++attaches;
  return true;
}

void RecordingJavaHost::detachCurrentThread() { ++detaches; }

JavaResult RecordingJavaHost::callStatic(const std::string& className, const std::string& method,
                                         const std::string& signature, const std::vector<JavaValue>& args) {
  return call(RecordedCall{className, "", method, signature, args, JavaCallStatus::kOk});
}

JavaResult RecordingJavaHost::callMethod(const platform::jni::JavaObject& target, const std::string& method,
                                         const std::string& signature, const std::vector<JavaValue>& args) {
  // A null target, or an object not made by newObject, gives null here. The call is still
  // recorded, with empty class and label, but no behaviour is looked up.
  auto* object = dynamic_cast<const RecordedObject*>(target.get());
  RecordedCall record{object ? object->className : "", object ? object->label : "", method, signature, args,
                      JavaCallStatus::kOk};
  if (!object) {
    record.status = JavaCallStatus::kBadArguments;
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(record);
    return JavaResult::failure(record.status);
  }
  return call(std::move(record));
}

JavaResult RecordingJavaHost::call(RecordedCall record) {
  auto signature = platform::jni::parseJavaSignature(record.signature);
  // Copied under the lock and used after it is released, so an answer function may call back into
  // this host without deadlocking on the non-recursive mutex.
  Behaviour behaviour;
  bool classMissing = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = behaviours_.find({record.className, record.method});
    if (it != behaviours_.end()) behaviour = it->second;
    classMissing = std::find(lackedClasses_.begin(), lackedClasses_.end(), record.className) != lackedClasses_.end();
  }

  JavaResult result;
  // Checked before the behaviour, so a malformed signature or unfitting arguments report
  // kBadArguments even for a lacked method. The later branches can then dereference signature.
  if (!signature || !platform::jni::argumentsFit(*signature, record.args)) {
    result = JavaResult::failure(JavaCallStatus::kBadArguments);
  } else if (classMissing || behaviour.kind == Behaviour::kLack) {
    result = JavaResult::failure(JavaCallStatus::kNoMethod);
  } else if (behaviour.kind == Behaviour::kThrow) {
    platform::jni::logJavaException(record.className + "." + record.method + record.signature,
                                    behaviour.description);
    result = JavaResult::failure(JavaCallStatus::kThrew);
  } else {
    // The record is not in calls_ yet, so an answer that reads calls() does not find its own call,
    // and calls it makes itself are listed ahead of it.
    JavaValue value = behaviour.answer ? behaviour.answer(record) : zeroValue(signature->result);
    if (fitsResult(signature->result, value)) {
      result = JavaResult::success(std::move(value));
    } else {
      // A test configured an answer no Java method of this signature could give.
      ADD_FAILURE() << record.className << "." << record.method << record.signature << " answered "
                    << value.describe();
      result = JavaResult::failure(JavaCallStatus::kBadArguments);
    }
  }
  // Set before the record is moved into the list, so tests see the status the caller got.
  record.status = result.status;
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(std::move(record));
  return result;
}

}  // namespace testsupport
