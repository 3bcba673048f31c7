#pragma once
// Base of every game view: a LayerExit that shows the strip of newest chat lines above
// the table, clipped to a 470 x 200 window.
//
// The strip itself belongs to the table framework, above this folder; it hands us its
// maker once (setNewestMsgMaker). Until then the strip is an empty node.
#include <functional>

#include "ui/LayerExit.h"

namespace engine {
class ClippingNode;
class ColorLayer;
}  // namespace engine

class LayerChat : public LayerExit {
 public:
  using NewestMsgMaker = std::function<engine::Node*()>;
  // Makes the strip of every game view built afterwards (autoreleased node).
  static void setNewestMsgMaker(NewestMsgMaker maker);

  static constexpr int kChatZ = 85;

  bool init() override;
  void onEnterTransitionFinished() override;
  void onExitTransitionStarted() override;

  // For a view that scales itself by (sx, sy): the strip keeps its size on the screen.
  void adjustNewestMsg(float sx, float sy);

  engine::Node* getNewestMsg() const { return m_pNewestMsg; }
  engine::ClippingNode* getClip() const { return m_pClip; }
  engine::ColorLayer* getStencil() const { return m_pStencil; }

  const char* kindName() const override { return "LayerChat"; }

 private:
  // Children of the view (or of its clip); the tree keeps them.
  engine::Node* m_pNewestMsg = nullptr;
  engine::ClippingNode* m_pClip = nullptr;
  engine::ColorLayer* m_pStencil = nullptr;
};
