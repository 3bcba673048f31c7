/*
 * Copies plain field structs into the message a request wrapper holds, ready to be sized and
 * encoded. Wrappers that carry the same fields under different command numbers go through one
 * shared free function. The fillers only set keys and do not clear the message, so a key left by
 * an earlier Fill stays when a later one skips it.
 */
#include "net/XZelmRecords.h"

namespace XZelm {

namespace {

// Whether a GBK text holds more than one character (a lead byte above 0x80 starts a
// two-byte one).
bool MoreThanOneGbkCharacter(const std::string& text) {
  if (text.empty()) return false;
  // The cast keeps bytes above 0x7F from turning negative where char is signed. "A" gives 1 > 1,
  // false; "AB" gives 2 > 1, true; a lone two-byte character gives 2 > 2, false.
  const size_t first = static_cast<unsigned char>(text[0]) > 0x80 ? 2 : 1;
  return text.size() > first;
}

}  // namespace

// Each Fill sets its keys in the order the servers' own senders use.

void CMD_GR_XLogonMobile::Fill(const Fields& f) {
  xmessage& m = message();
  m.set("gid", f.gid);
  m.set("pv", f.pv);
  m.set("dt", f.dt);
  if (f.bf != 0) m.set("bf", f.bf);
  if (f.ptc != 0) m.set("ptc", f.ptc);
  if (!f.ss.empty()) m.set("ss", f.ss);
  if (MoreThanOneGbkCharacter(f.rp)) m.set("rp", f.rp);
  m.set("id", f.id);
  m.set("P", f.P);
  m.set("MID", f.MID);
  if (!f.mb.empty()) m.set("mb", f.mb);
}

void FillApplyOrder(xmessage& m, const ApplyOrderFields& f) {
  m.set("sID", f.sID);
  m.set("Ieg", f.Ieg);
  m.set("CTid", f.CTid);
  m.set("cTal", f.cTal);
  m.set("amot", f.amot);
  m.set("usid", f.usid);
  m.set("Agid", f.Agid);
  m.set("Acc", f.Acc.c_str());
  if (!f.aid.empty()) m.set("aid", f.aid);
}

// Here "usid" goes first and "sID" second, unlike FillApplyOrder, so merging the shared keys into
// one helper would change the order.
void FillPaymentReceipt(xmessage& m, const PaymentReceiptFields& f) {
  m.set("usid", f.usid);
  m.set("sID", f.sID);
  m.set("CTid", f.CTid);
  m.set("cTal", f.cTal);
  m.set("amot", f.amot);
  m.set("oid", f.oid);
  m.set("rdat", f.rdat);
}

void CMD_MB_CardRecharge::Fill(const Fields& f) {
  xmessage& m = message();
  m.set("sOperID", f.sOperID);
  m.set("sAccountID", f.sAccountID.c_str());
  m.set("cardID", f.cardID);
  m.set("securityID", f.securityID);
}

void CMD_MB_ApplyAgency::Fill(const Fields& f) {
  xmessage& m = message();
  m.set("userID", f.userID);
  m.set("level", f.level);
}

void CMD_MB_PropertyHandle::Fill(const Fields& f) {
  xmessage& m = message();
  m.set("HT", f.HT);
  m.set("UID", f.UID);
  m.set("CT", f.CT);
  m.set("PI", f.PI);
  m.set("IT", f.IT);
  m.set("MID", f.MID.c_str());
}

}  // namespace XZelm
