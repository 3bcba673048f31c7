#include "ui/LanguageText.h"

#include <utility>

namespace ui {

namespace {

struct LanguageSeam {
  LanguageLookup lookup;
  std::map<std::string, std::string> texts;
};

LanguageSeam& seam() {
  static LanguageSeam s;
  return s;
}

}  // namespace

std::string LanguageText(const std::string& key) {
  LanguageSeam& s = seam();
  if (s.lookup) return s.lookup(key);
  auto it = s.texts.find(key);
  return it == s.texts.end() ? std::string() : it->second;
}

void SetLanguageLookup(LanguageLookup lookup) { seam().lookup = std::move(lookup); }

void SetLanguageTexts(std::map<std::string, std::string> texts) {
  seam().texts = std::move(texts);
}

}  // namespace ui
