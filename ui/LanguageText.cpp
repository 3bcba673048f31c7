/*
 * Looks a key up through the app context's function when one is set, otherwise in a local map.
 * Setting that function therefore hides whatever SetLanguageTexts stored, without clearing it.
 */
#include "ui/LanguageText.h"

#include <utility>

#include "config/AppContext.h"

namespace ui {

namespace {

std::map<std::string, std::string>& dictionary() {
  static std::map<std::string, std::string> texts;
  return texts;
}

}  // namespace

std::string LanguageText(const std::string& key) {
  const zg::AppContext& context = zg::appContext();
  if (context.languageText) return context.languageText(key);
  const std::map<std::string, std::string>& texts = dictionary();
  auto it = texts.find(key);
  return it == texts.end() ? std::string() : it->second;
}

void SetLanguageTexts(std::map<std::string, std::string> texts) {
  dictionary() = std::move(texts);
}

}  // namespace ui
