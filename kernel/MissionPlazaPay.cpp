// The plaza requests that concern money and items: XZelm messages instead of fixed
// records. Each is sent only while logged on and only when its encoding stays within its
// limit. Receipts, card numbers and PINs pass through here: nothing of them is logged.
#include <string>
#include <vector>

#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "kernel/PayRecords.h"
#include "kernel/PlazaMessages.h"
#include "net/XZelmRecords.h"

namespace {

// Returns a copy of the global user's data, or a value-initialised record when there is no global
// user, so a caller reads defaults instead of following a null pointer.
tagGlobalUserData UserData() {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  return user ? user->GetGlobalUserData() : tagGlobalUserData{};
}

// The returned string owns its characters, so it stays valid after the local head is gone. Without
// a global user the id is empty.
std::u16string MachineID() {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  if (!user) return std::u16string();
  const tagGlobalUserHead head = user->GetUserHead();
  return std::u16string(head.szMachineID);
}

// Turns a null argument into an empty text, so no message field is assigned from a null pointer.
const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

// OrderFields adds the user id, agent id and account to the arguments; what is left here is the
// log-on gate, the size limit and the send. A false result can come from the gate or from
// SendLogon.
bool CMissionPlaza::ApplyOrder(WORD wServiceID, BYTE cbIeg, WORD wChannelID, WORD wChannelTotal,
                               DWORD dwAmount, const char* pszAppID) {
  if (!IsLogon()) return false;
  XZelm::CMD_MB_ApplyOrder order;
  order.Fill(OrderFields(wServiceID, cbIeg, wChannelID, wChannelTotal, dwAmount, pszAppID));
  return SendLogon(MDM_MB_PAYMENT, SUB_MB_APPLY_ORDER, order.encodeWithin(ORDER_MESSAGE_LIMIT));
}

// Same path as ApplyOrder, but the encoding may take 1024 bytes where an order may take 512.
bool CMissionPlaza::OnPayResult(WORD wServiceID, WORD wChannelID, WORD wChannelTotal, DWORD dwAmount,
                                const char* pszOrderID, const char* pszReceipt) {
  if (!IsLogon()) return false;
  XZelm::CMD_MB_PaymentReceipt receipt;
  receipt.Fill(ReceiptFields(wServiceID, wChannelID, wChannelTotal, dwAmount, pszOrderID, pszReceipt));
  return SendLogon(MDM_MB_PAYMENT, SUB_MB_PAYMENT_RECEIPT, receipt.encodeWithin(RECEIPT_MESSAGE_LIMIT));
}

bool CMissionPlaza::CardRecharge(DWORD dwOperatorID, const TCHAR* pszAccount, const char* pszCardID,
                                 const char* pszSecurity) {
  if (!IsLogon()) return false;
  XZelm::CMD_MB_CardRecharge recharge;
  XZelm::CMD_MB_CardRecharge::Fields f;
  f.sOperID = dwOperatorID;
  // OrEmpty takes char text and cannot serve this TCHAR argument; a null account leaves the field
  // at its default.
  if (pszAccount) f.sAccountID = pszAccount;
  f.cardID = OrEmpty(pszCardID);
  f.securityID = OrEmpty(pszSecurity);
  recharge.Fill(f);
  return SendLogon(MDM_MB_PAYMENT, SUB_MB_CARD_RECHARGE, recharge.encodeWithin(ORDER_MESSAGE_LIMIT));
}

bool CMissionPlaza::ApplyAgency(DWORD dwUserID, BYTE cbLevel) {
  if (!IsLogon()) return false;
  XZelm::CMD_MB_ApplyAgency agency;
  // The values are matched by position: the user id must stay first and the level second.
  agency.Fill({dwUserID, cbLevel});
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_APPLY_AGENCY, agency.encodeWithin(ORDER_MESSAGE_LIMIT));
}

bool CMissionPlaza::PropertyHandle(BYTE cbHandleType, WORD wPropertyID, WORD wItemType, BYTE cbCountType) {
  if (!IsLogon()) return false;
  XZelm::CMD_MB_PropertyHandle property;
  XZelm::CMD_MB_PropertyHandle::Fields f;
  f.HT = cbHandleType;
  // The user id and the machine id are not arguments: both are read from the global user at the
  // moment of the call.
  f.UID = UserData().dwUserID;
  f.CT = cbCountType;
  f.PI = wPropertyID;
  f.IT = wItemType;
  f.MID = MachineID();
  property.Fill(f);
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_PROPERTY_HANDLE,
                   property.encodeWithin(PROPERTY_MESSAGE_LIMIT));
}
