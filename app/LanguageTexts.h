#pragma once
// The client's own texts, looked up by key in the language files of the edition: the
// general texts, the slot-game list texts and the robot-id texts. Each file is a
// property list whose root dictionary maps keys (case-sensitive) to strings; it is read
// once through the engine's search paths and kept. The lobby root holds one of these;
// its readLanguageString, readSotGameListLanguageString and robotIDLanguageString are
// general(), slotGameList() and robotId().
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Values.h"

class LanguageTexts {
 public:
  struct Files {
    const char* general;
    const char* slotGameList;
    const char* robotId;
  };
  // The files of an edition; every edition without a row of its own uses edition 1's.
  static Files FilesOf(int edition);

  LanguageTexts() = default;
  ~LanguageTexts() = default;
  LanguageTexts(const LanguageTexts&) = delete;
  LanguageTexts& operator=(const LanguageTexts&) = delete;

  // Reads the three files of the edition (UI thread). A missing or malformed file
  // leaves its dictionary empty.
  void load(int edition);

  // The text of a key: owned by the dictionary, or, for a missing key or file, a new
  // autoreleased empty text. Callers take its C text and keep no reference.
  engine::TextObject* general(const char* key) const;
  engine::TextObject* slotGameList(const char* key) const;
  engine::TextObject* robotId(const char* key) const;

  // Reads one language file into a new autoreleased dictionary; null when the file is
  // missing or is not a property list with a dictionary at its root.
  static engine::Dictionary* readFile(const std::string& name);

 private:
  static engine::TextObject* lookup(const engine::Retained<engine::Dictionary>& texts, const char* key);

  engine::Retained<engine::Dictionary> general_;
  engine::Retained<engine::Dictionary> slotGameList_;
  engine::Retained<engine::Dictionary> robotId_;
};
