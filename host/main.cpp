// gamehost: the desktop host. It does what the Android activity does: starts a JVM with
// the stand-in Java host classes, and the stand-in activity loads libgame.so (entering it
// through JNI_OnLoad), starts the core with a frame and ticks it on the real clock.
// --demo first starts the stand-in platform servers on loopback and points the client
// at them.
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/DemoServers.h"
#include "host/HostSession.h"

namespace {

int runJava(const std::vector<std::string>& args) {
  std::string classPath = std::string("-Djava.class.path=") + ZG_JAVA_CLASSES;
  std::vector<JavaVMOption> options = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xrs"), nullptr},
      {const_cast<char*>("-Xmx256m"), nullptr},
      {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
      {const_cast<char*>("-Djava.awt.headless=true"), nullptr},
  };
  JavaVMInitArgs init{};
  init.version = JNI_VERSION_1_8;
  init.nOptions = static_cast<jint>(options.size());
  init.options = options.data();
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init) != JNI_OK) {
    std::fprintf(stderr, "gamehost: the JVM did not start\n");
    return 2;
  }
  jclass activity = env->FindClass("org/zelmgame/android/GameActivity");
  jmethodID main = activity ? env->GetStaticMethodID(activity, "main", "([Ljava/lang/String;)I") : nullptr;
  if (!main) {
    env->ExceptionDescribe();
    std::fprintf(stderr, "gamehost: no stand-in activity in %s\n", ZG_JAVA_CLASSES);
    return 2;
  }
  jclass stringClass = env->FindClass("java/lang/String");
  jobjectArray jargs = env->NewObjectArray(static_cast<jsize>(args.size() + 1), stringClass, nullptr);
  env->SetObjectArrayElement(jargs, 0, env->NewStringUTF(ZG_GAME_LIBRARY));
  for (size_t i = 0; i < args.size(); ++i)
    env->SetObjectArrayElement(jargs, static_cast<jsize>(i + 1), env->NewStringUTF(args[i].c_str()));
  jint rc = env->CallStaticIntMethod(activity, main, jargs);
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    rc = 3;
  }
  std::fflush(stderr);
  // The core's worker threads may still be attached; the process ends here rather than
  // waiting for the VM to wind them down.
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool demo = false;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::fputs(host::usage().c_str(), stdout);
      return 0;
    }
    if (a == "--demo") demo = true;
  }
  host::HostOptions check;
  std::string error;
  if (!host::parseOptions(args, check, error)) {
    std::fprintf(stderr, "gamehost: %s\n%s", error.c_str(), host::usage().c_str());
    return 2;
  }
  std::unique_ptr<host::DemoServers> servers;
  if (demo) {
    servers = std::make_unique<host::DemoServers>();
    args = host::withDemoDefaults(args, servers->clientOptions());
    std::fprintf(stderr, "gamehost: demo servers on loopback: %s\n", servers->describe().c_str());
  }
  int rc = runJava(args);
  std::_Exit(rc);
}
