#pragma once
// The order and receipt requests the plaza and the room both send, filled from the
// caller's arguments and the logged-on user (user id, agent id, account).
#include "net/KernelTypes.h"
#include "net/XZelmRecords.h"

XZelm::ApplyOrderFields OrderFields(WORD wServiceID, BYTE cbIeg, WORD wChannelID, WORD wChannelTotal,
                                    DWORD dwAmount, const char* pszAppID);
XZelm::PaymentReceiptFields ReceiptFields(WORD wServiceID, WORD wChannelID, WORD wChannelTotal, DWORD dwAmount,
                                          const char* pszOrderID, const char* pszReceipt);
