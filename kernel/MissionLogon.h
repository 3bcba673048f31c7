#pragma once
// The short connection to the log-on server: logs an account on, registers one, asks for
// an SMS code and resets a forgotten password. Answers go to one IGameLogonSink on the
// socket's thread; a log-on fills the user block and the game lists.
#include <atomic>

#include "net/KernelTypes.h"
#include "net/TCPSocket.h"
#include "net/UnknownEx.h"

namespace XZelm {
class xmessage;
}
namespace zg {
class WireReader;
}

// {1EF16F38-880C-4643-B19B-0532CBBC74ED}
constexpr GUID IID_IGameLogonSink = {
    0x1EF16F38, 0x880C, 0x4643, {0xB1, 0x9B, 0x05, 0x32, 0xCB, 0xBC, 0x74, 0xED}};

struct IGameLogonSink : public IUnknownEx {
  virtual bool OnEventGameLogonLink(int nErrorCode) = 0;
  virtual bool OnEventGameLogonShut(BYTE cbShutReason) = 0;
  virtual bool OnEventGameLogonRead(TCP_Command Command, void* pData, WORD wDataSize) = 0;
  virtual bool OnGameLogonSuccess(int nResultCode, const char* pszDescribe) = 0;
  virtual bool OnGameLogonFinish() = 0;
  // pszDescribe is UTF-8.
  virtual bool OnGameLogonFailure(int nErrorCode, const char* pszDescribe) = 0;
  virtual bool OnGameLogonValidate(DWORD dwValue, DWORD dwValidateKind, DWORD dwExtra) = 0;
  virtual bool OnGetSMSCodeResult(int nResultCode, const TCHAR* pszDescribe) = 0;
  virtual bool OnForgetPassword(int nSuccess, const TCHAR* pszDescribe) = 0;
  virtual bool OnUpdateNotify(BYTE cbMustUpdate, BYTE cbAdviceUpdate, DWORD dwCurrentVersion,
                              const char* pszDescribe) = 0;
  virtual bool OnLogonUserOnlineTime(DWORD& dwUserID, int nSeconds) = 0;

 protected:
  ~IGameLogonSink() = default;
};

// The log-on socket's id, passed back in every socket event.
constexpr WORD LOGON_SOCKET_ID = 2;

class CMissionLogon : public ITCPSocketSink {
 public:
  static CMissionLogon* m_pMissionLogon;

  CMissionLogon();
  virtual ~CMissionLogon();
  CMissionLogon(const CMissionLogon&) = delete;
  CMissionLogon& operator=(const CMissionLogon&) = delete;

  // The mission is a member of the plaza root, which owns its life: Release does nothing.
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override;

  bool OnEventTCPSocketLink(WORD wSocketID, int nErrorCode) override;
  bool OnEventTCPSocketShut(WORD wSocketID, BYTE cbShutReason) override;
  bool OnEventTCPSocketRead(WORD wSocketID, TCP_Command Command, void* pData, WORD wDataSize) override;

  // Null clears the sink and succeeds.
  bool SetGameLogonSink(IUnknownEx* pIUnknownEx);

  bool Connect(DWORD dwServerIP, WORD wPort);
  // The host and port are kept as the log-on server of the user block when the connect
  // starts.
  bool Connect(const char* pszHost, WORD wPort);
  bool PerformClose();
  // Releases the socket, waiting for its threads; the plaza root calls it before the
  // user block and the lists that the socket thread writes go away.
  void ReleaseSocket();

  // 100/2. False, and nothing sent, when the message would exceed 1024 bytes.
  bool GameLogon(WORD wModule, const TCHAR* pszAccounts, const TCHAR* pszPassword, const TCHAR* pszPPID,
                 const TCHAR* pszSMSCode, const char* pszAppID);
  // 100/3. Same limit.
  bool UserRegister(WORD wModule, const TCHAR* pszAccounts, const TCHAR* pszNickName,
                    const TCHAR* pszLogonPass, const TCHAR* pszInsurePass, BYTE cbGender, WORD wFaceID,
                    const TCHAR* pszSpreader, const TCHAR* pszPPID, const TCHAR* pszCP, const char* pszAppID,
                    const char* pszSMSCode, const TCHAR* pszSocialID, WORD wLoginType);
  // 3/306 and 3/307: only while connected.
  bool GetSMSCode(BYTE cbCodeType, const TCHAR* pszMobilePhone, DWORD dwValue);
  bool ResetPassword(const TCHAR* pszAccounts, DWORD dwValue, const TCHAR* pszSMSCode,
                     const TCHAR* pszPassword);

 private:
  IGameLogonSink* Sink() const { return m_pIGameLogonSink.load(std::memory_order_acquire); }
  // Encodes and sends a log-on XZelm request; false when it exceeds the limit.
  bool SendLogonMessage(WORD wSubCmdID, const XZelm::xmessage& message);

  bool OnSocketMainLogon(WORD wSubCmdID, const void* pData, WORD wDataSize);
  bool OnSocketMainUserService(WORD wSubCmdID, const void* pData, WORD wDataSize);
  // Answer handlers: each reads its body through the reader its table row hands it.
  bool OnLogonSuccess(zg::WireReader& in);
  bool OnLogonFailure(zg::WireReader& in);
  bool OnValidateLogon(zg::WireReader& in);
  bool OnUpdateNotify(zg::WireReader& in);
  bool OnSMSCodeResult(zg::WireReader& in);
  bool OnOperateSuccess(zg::WireReader& in);
  bool OnOperateFailure(zg::WireReader& in);
  bool OnOperateResult(zg::WireReader& in, bool bSuccess);

  ITCPSocket* m_pITCPSocket;
  std::atomic<IGameLogonSink*> m_pIGameLogonSink;
};
