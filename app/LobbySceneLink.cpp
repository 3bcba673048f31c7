/*
 * Holds process-wide state shared between the lobby scene and its users: an atomic scene pointer,
 * two VIP amounts and one listener.
 */
#include "app/LobbySceneLink.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<const void*> g_scene{nullptr};
// UI thread only.
int g_chargeTotal = 0;
int g_limitMoney = 0;
std::function<void(int, int)> g_vipListener;

}  // namespace

namespace LobbySceneLink {

void setScene(const void* scene) { g_scene.store(scene, std::memory_order_release); }

const void* scene() { return g_scene.load(std::memory_order_acquire); }

// The amounts are stored before the listener runs, so it can also read them through chargeTotal()
// and limitMoney(). It is called even when neither value changed.
void setVipAmounts(int chargeTotal, int limitMoney) {
  g_chargeTotal = chargeTotal;
  g_limitMoney = limitMoney;
  if (g_vipListener) g_vipListener(chargeTotal, limitMoney);
}

int chargeTotal() { return g_chargeTotal; }

int limitMoney() { return g_limitMoney; }

void setVipListener(std::function<void(int, int)> listener) { g_vipListener = std::move(listener); }

void reset() {
  setScene(nullptr);
  g_chargeTotal = 0;
  g_limitMoney = 0;
  g_vipListener = nullptr;
}

}  // namespace LobbySceneLink
