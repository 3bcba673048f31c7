/*
 * Joins the caller's arguments with the global user's data into the field sets of the order and
 * receipt messages. The user is read anew on each call, and encoding and sending are left to the
 * caller.
 */
#include "kernel/PayRecords.h"

#include "kernel/GlobalUserInfo.h"

namespace {

// With no global user the result is a value-initialised record, so the builders still return a
// complete field set.
tagGlobalUserData LogonUser() {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  return user ? user->GetGlobalUserData() : tagGlobalUserData{};
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

XZelm::ApplyOrderFields OrderFields(WORD wServiceID, BYTE cbIeg, WORD wChannelID, WORD wChannelTotal,
                                    DWORD dwAmount, const char* pszAppID) {
  // One copy supplies the user id, agent id and account, so all three come from the same read.
  const tagGlobalUserData user = LogonUser();
  XZelm::ApplyOrderFields f;
  f.sID = wServiceID;
  f.Ieg = cbIeg;
  f.CTid = wChannelID;
  f.cTal = wChannelTotal;
  f.amot = dwAmount;
  f.usid = user.dwUserID;
  f.Agid = user.dwAgencyID;
  f.Acc = user.szAccounts;
  f.aid = OrEmpty(pszAppID);
  return f;
}

XZelm::PaymentReceiptFields ReceiptFields(WORD wServiceID, WORD wChannelID, WORD wChannelTotal, DWORD dwAmount,
                                          const char* pszOrderID, const char* pszReceipt) {
  XZelm::PaymentReceiptFields f;
  f.usid = LogonUser().dwUserID;
  f.sID = wServiceID;
  f.CTid = wChannelID;
  f.cTal = wChannelTotal;
  f.amot = dwAmount;
  f.oid = OrEmpty(pszOrderID);
  f.rdat = OrEmpty(pszReceipt);
  return f;
}
