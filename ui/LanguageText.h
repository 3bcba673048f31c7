#pragma once
// Where UI services take a player-facing text by key. The lobby root owns the language
// dictionary; it points this seam at its lookup once it has loaded the edition's file:
//
//   ui::SetLanguageLookup([](const std::string& key) { return lobbyText(key); });
//   label->setText(ui::LanguageText("some_key"));   // "" when the key is unknown
//
// Until then the texts come from a small dictionary that starts empty (tests fill it).
// A text found here is data: show it as label text or pass it as a "%s" argument, never
// use it as a format.
#include <functional>
#include <map>
#include <string>

namespace ui {

using LanguageLookup = std::function<std::string(const std::string& key)>;

// The text of a key; "" for an unknown key. UI thread.
std::string LanguageText(const std::string& key);

// Routes every lookup to `lookup`; an empty function goes back to the dictionary.
void SetLanguageLookup(LanguageLookup lookup);
// Replaces the stand-in dictionary.
void SetLanguageTexts(std::map<std::string, std::string> texts);

}  // namespace ui
