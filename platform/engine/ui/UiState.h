#pragma once
// Forgets everything the UI layer keeps between screens: the texture, sprite-frame,
// animation and armature caches, the "said once" log keys and the keyboard's owner
// (without telling it).
// For tests and host shutdown; waits for pending texture loads first.
namespace engine {

void resetUiState();

}  // namespace engine
