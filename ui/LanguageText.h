#pragma once
// Where UI services take a player-facing text by key. The lobby root owns the language
// dictionary; start-up points the app context's `languageText` at its lookup
// (config/AppContext.h):
//
//   label->setText(ui::LanguageText("some_key"));   // "" when the key is unknown
//
// Until then the texts come from a small dictionary that starts empty (tests fill it).
// A text found here is data: show it as label text or pass it as a "%s" argument, never
// use it as a format.
#include <map>
#include <string>

namespace ui {

// The text of a key; "" for an unknown key. UI thread.
std::string LanguageText(const std::string& key);

// Replaces the stand-in dictionary.
void SetLanguageTexts(std::map<std::string, std::string> texts);

}  // namespace ui
