#pragma once
// The bar of an application download, as the log-on scene and the lobby show it: the
// "loadingbar1" background and a horizontal "loadingbar" progress timer filling from the
// left, both at the window centre.
namespace engine {
class Node;
class ProgressTimer;
}  // namespace engine

// Adds both to parent at z; returns the timer (null when it cannot be made) and, through
// back, the background (null when there is none).
engine::ProgressTimer* AddAppProgressBar(engine::Node* parent, int z, engine::Node** back = nullptr);
