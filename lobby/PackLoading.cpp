/*
 * Loads the download page and finds its bar, shifting both for one edition.
 */
#include "lobby/PackLoading.h"

#include "platform/engine/ui/LayoutReader.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

engine::ui::Widget* MakePackLoading(engine::ui::Widget** bar) {
  engine::ui::Widget* page = engine::ui::LayoutReader::readFile(LobbyRes::getInstance()["loadAnimation_1_Export_json"]);
  // Cleared before the page check, so the caller gets null when the layout cannot be read.
  if (bar) *bar = nullptr;
  if (!page) return nullptr;
  engine::ui::Widget* slider = engine::ui::findWidget(page, "Slider_loading");
  engine::ui::Widget* picture = engine::ui::findWidget(page, "Image_2");
  if (OrvexUtility::getInstance()->type == OrvexUtility::kTalvor && picture) {
    picture->setPositionX(picture->position().x - 40);
    // Reads the x already shifted: a picture at 500 moves to 460, and the slider follows.
    if (slider) slider->setPositionX(picture->position().x);
  }
  if (bar) *bar = slider;
  return page;
}
