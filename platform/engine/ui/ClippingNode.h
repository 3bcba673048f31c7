#pragma once
// A node that shows its children only where its stencil (a sprite, a colour layer, any
// node) is, or only where it is not when inverted. Headless: the stencil, threshold and
// inversion are kept for whoever asks; nothing is cut.
#include "platform/engine/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;
  bool init() override;
  bool init(Node* stencil);

  Node* stencil() const { return stencil_.get(); }
  void setStencil(Node* stencil);
  float alphaThreshold() const { return alphaThreshold_; }
  void setAlphaThreshold(float t) { alphaThreshold_ = t; }
  bool isInverted() const { return inverted_; }
  void setInverted(bool on) { inverted_ = on; }

  // The stencil lives on the stage with the node.
  void onEnter() override;
  void onExit() override;

  const char* kindName() const override { return "ClippingNode"; }
  void describe(DumpLine& line) const override;

 private:
  Retained<Node> stencil_;
  float alphaThreshold_ = 1;
  bool inverted_ = false;
};

}  // namespace engine
