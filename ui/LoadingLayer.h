#pragma once
// A full-screen loading page: the atlas's page picture, a bar that fills from left to
// right and a caption under it. Built once, then driven by setPercentage until its owner
// removes it; it swallows touches while it is shown. UI thread only.
#include <string>

#include "platform/engine/Layer.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

class LoadingLayer : public engine::Layer {
 public:
  static constexpr float kBarY = 300;
  static constexpr float kCaptionBelowBar = 60;
  static constexpr float kTalvorShiftLeft = 40;
  static constexpr int kBarZ = 100;

  static LoadingLayer* create();
  ~LoadingLayer() override;
  bool init() override;

  // percent 0 to 100; builds the bar and caption first when either is missing.
  void setPercentage(float percent, const std::string& caption);
  // Builds what is missing and sets the bar to 0 %.
  void createProgressBar();

  engine::ProgressTimer* progressBar() const { return m_pProgress; }
  engine::Label* caption() const { return m_pCaption; }
  engine::Sprite* barBackground() const { return m_pBarBack; }
  const char* kindName() const override { return "LoadingLayer"; }

 private:
  engine::ProgressTimer* m_pProgress = nullptr;
  engine::Label* m_pCaption = nullptr;
  engine::Sprite* m_pBarBack = nullptr;
};
