#pragma once
// A full-window node that can take touches and keys through overridable handlers.
//
//   class Board : public engine::Layer {
//     bool init() override { if (!Layer::init()) return false; setTouchEnabled(true); ... }
//     bool onTouchBegan(engine::Touch& t) override { ...; return true; }  // claim
//   };
//
// The listeners are attached to the layer (scene-graph order), so they work only while
// the layer is on the running scene. They are made again if a clean-up took them.
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Node.h"

namespace engine {

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
  void onEnter() override;
  const char* kindName() const override { return "Layer"; }

  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Whether a touch this layer claims is kept from what lies beneath.
  void setSwallowsTouches(bool on);
  bool swallowsTouches() const { return swallows_; }
  virtual bool onTouchBegan(Touch& touch);
  virtual void onTouchMoved(Touch& touch);
  virtual void onTouchEnded(Touch& touch);
  virtual void onTouchCancelled(Touch& touch);

  void setKeyboardEnabled(bool on);
  bool isKeyboardEnabled() const { return keysEnabled_; }
  virtual void onKeyPressed(int key);
  virtual void onKeyReleased(int key);
  // Whether this layer keeps the key from what lies beneath it; asked before each press
  // and release handler. None by default.
  virtual bool takesKey(int key);

  TouchListener* touchListener() const { return touch_.get(); }
  KeyListener* keyListener() const { return keys_.get(); }

 private:
  void attachTouch();
  void attachKeys();

  bool touchEnabled_ = false;
  bool swallows_ = false;
  bool keysEnabled_ = false;
  Retained<TouchListener> touch_;
  Retained<KeyListener> keys_;
};

}  // namespace engine
