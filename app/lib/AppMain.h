#pragma once
// The library's entry points: the load entry the VM calls (JNI_OnLoad, exported from the
// library) and the start hook the engine's activity calls once, before the first frame.
#include <jni.h>

extern "C" {
// Keeps the VM for every thread and creates the application delegate. Later calls do
// nothing. Returns the delegate.
void* ApplicationStartHook(JNIEnv* env);
}
