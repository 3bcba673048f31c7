#pragma once
// The component scheme: every kernel component is reached through interfaces derived from
// IUnknownEx, made by a factory and released by its single owner.
#include <exception>
#include <new>

#include "net/KernelTypes.h"
#include "net/LvLog.h"

// Every kernel interface carries this version and every caller asks for it.
constexpr DWORD VER_KERNEL_INTERFACE = 0x07010100;

// {5FEEC21E-DBF3-46F0-9F57-D1CD711C46DE}
constexpr GUID IID_IUnknownEx = {0x5FEEC21E, 0xDBF3, 0x46F0, {0x9F, 0x57, 0xD1, 0xCD, 0x71, 0x1C, 0x46, 0xDE}};
// {25257144-7F58-48ED-A714-AA372BB1200E}
constexpr GUID IID_ITCPSocket = {0x25257144, 0x7F58, 0x48ED, {0xA7, 0x14, 0xAA, 0x37, 0x2B, 0xB1, 0x20, 0x0E}};
// {A2EB3532-38E5-4C12-A076-11BEAF4E43E9}
constexpr GUID IID_ITCPSocketSink = {0xA2EB3532, 0x38E5, 0x4C12, {0xA0, 0x76, 0x11, 0xBE, 0xAF, 0x4E, 0x43, 0xE9}};
// {C1FD0DED-E720-4F43-8DA8-4AA19C314F13}
constexpr GUID IID_ITimerEngine = {0xC1FD0DED, 0xE720, 0x4F43, {0x8D, 0xA8, 0x4A, 0xA1, 0x9C, 0x31, 0x4F, 0x13}};
// {DA3BBF78-5F1E-476B-AB75-B13C19175EAE}
constexpr GUID IID_ITimerEngineSink = {0xDA3BBF78, 0x5F1E, 0x476B, {0xAB, 0x75, 0xB1, 0x3C, 0x19, 0x17, 0x5E, 0xAE}};
// {13EB413B-C575-4C9D-8986-EC2D538476FC}
constexpr GUID IID_IWebDownload = {0x13EB413B, 0xC575, 0x4C9D, {0x89, 0x86, 0xEC, 0x2D, 0x53, 0x84, 0x76, 0xFC}};
// {419B6DA4-13BB-4463-A54D-4AE2CB35B981}
constexpr GUID IID_IWebDownloadSink = {0x419B6DA4, 0x13BB, 0x4463, {0xA5, 0x4D, 0x4A, 0xE2, 0xCB, 0x35, 0xB9, 0x81}};

struct IUnknownEx {
  // Destroys the object; there is no reference count.
  virtual void Release() = 0;
  virtual void* QueryInterface(const GUID& iid, DWORD version) = 0;

 protected:
  ~IUnknownEx() = default;
};

// Accepts a request whose bytes 0, 2 and 3 match and whose byte 1 is not newer.
inline bool InterfaceVersionCompare(DWORD requested, DWORD implemented) {
  if ((requested & 0xFFFF00FFu) != (implemented & 0xFFFF00FFu)) return false;
  return ((implemented >> 8) & 0xFF) >= ((requested >> 8) & 0xFF);
}

// QueryInterface of a component that implements Interface (and IUnknownEx).
template <typename Interface, typename Object>
void* QueryComponentInterface(Object* self, const GUID& own, const GUID& iid, DWORD version) {
  if (!InterfaceVersionCompare(version, VER_KERNEL_INTERFACE)) return nullptr;
  if (iid == own) return static_cast<Interface*>(self);
  if (iid == IID_IUnknownEx) return static_cast<IUnknownEx*>(static_cast<Interface*>(self));
  return nullptr;
}

// The log texts of a factory's two failures.
struct FactoryFailureTexts {
  const char* queryFailed;
  const char* createFailed;
};
// The transport components' texts; the room components log theirs in Chinese.
constexpr FactoryFailureTexts kKernelFactoryTexts = {"Query interface failure", "Create the interface failure"};
constexpr FactoryFailureTexts kRoomFactoryTexts = {"接口查询失败", "创建接口失败"};

// Whether a made component has all its parts; a component whose construction can fail
// without throwing declares its own overload beside it.
template <typename Object>
bool ComponentReady(const Object&) {
  return true;
}

// The factories' shared steps: construct, query, and on any failure log, release and
// return null.
template <typename Object>
void* CreateComponent(const GUID& iid, DWORD version, const FactoryFailureTexts& texts = kKernelFactoryTexts) {
  Object* object = nullptr;
  try {
    object = new Object();
  } catch (...) {
    object = nullptr;
  }
  if (!object || !ComponentReady(*object)) {
    LvLog("%s", texts.createFailed);
    if (object) object->Release();
    return nullptr;
  }
  void* result = object->QueryInterface(iid, version);
  if (result) return result;
  LvLog("%s", texts.queryFailed);
  object->Release();
  return nullptr;
}

// A sink setter's binding: what the object answers for the sink interface, or null.
template <typename Sink>
Sink* QuerySink(IUnknownEx* object, const GUID& sinkIid) {
  if (!object) return nullptr;
  return static_cast<Sink*>(object->QueryInterface(sinkIid, VER_KERNEL_INTERFACE));
}
