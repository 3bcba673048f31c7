#pragma once
#include <jni.h>

extern "C" {
// Keeps the Java VM of env as the process's VM so that kernel threads can attach to it.
// Only the first VM is kept; a null env changes nothing. Returns 1 in every case.
int initAndroidEnv(JNIEnv* env);
}
