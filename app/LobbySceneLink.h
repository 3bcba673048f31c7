#pragma once
// How the lobby root learns about the lobby scene (a layer above app/): the scene
// registers itself here when it becomes LobbyScene::m_pLobbyScene and unregisters before
// it goes. The pointer is atomic, so any thread may read it; a decision that shows
// something on the lobby is still taken on the UI thread, where the scene lives.
//
// The VIP amounts of the plaza's VIP answer (LobbyScene::nChargeTotal and nLimitMoney)
// are kept here as well, set on the UI thread; the scene reads them or listens.
#include <functional>

namespace LobbySceneLink {

void setScene(const void* scene);
const void* scene();

// UI thread.
void setVipAmounts(int chargeTotal, int limitMoney);
int chargeTotal();
int limitMoney();
// Called on the UI thread after the amounts changed; an empty function stops it.
void setVipListener(std::function<void(int chargeTotal, int limitMoney)> listener);

// Forgets the scene, the amounts and the listener (tests).
void reset();

}  // namespace LobbySceneLink
