#include "kernel/ClientUserItem.h"

DWORD ClientUserItem::GetUserPlayCount() {
  return m_UserInfo.dwWinCount + m_UserInfo.dwLostCount + m_UserInfo.dwDrawCount + m_UserInfo.dwFleeCount;
}

float ClientUserItem::Rate(DWORD count) {
  const DWORD played = GetUserPlayCount();
  if (played == 0) return 0.0f;
  return static_cast<float>(count * 100.0 / played);
}
