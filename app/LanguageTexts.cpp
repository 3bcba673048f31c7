/*
 * Picks an edition's three language files, reads each into a key-to-text dictionary and answers
 * lookups from them. load() goes through FilesOf() and readFile() and retains the results; the
 * three getters share lookup(), which gives an object even before load() has run.
 */
#include "app/LanguageTexts.h"

#include "platform/engine/ui/PlistReader.h"

namespace {

struct EditionFiles {
  int edition;
  LanguageTexts::Files files;
};

// The first row is also the fallback of FilesOf(), so edition 1 has to stay on top. Editions may
// share files: 1 and 5 name the same three.
const EditionFiles kEditionFiles[] = {
    {1, {"LanguageManager/tw/string.xml", "LanguageManager/tw/slotgame_string.xml", "robotid_string.xml"}},
    {2,
     {"LanguageManager/TALVOR/string.xml", "LanguageManager/TALVOR/slotgame_string.xml", "robotid_string.xml"}},
    {3,
     {"LanguageManager/Vietnam/string.xml", "LanguageManager/Vietnam/slotgame_string.xml",
      "LanguageManager/Vietnam/robotid_string.xml"}},
    {4,
     {"LanguageManager/English/string.xml", "LanguageManager/English/slotgame_string.xml",
      "LanguageManager/English/robotid_string.xml"}},
    {5, {"LanguageManager/tw/string.xml", "LanguageManager/tw/slotgame_string.xml", "robotid_string.xml"}},
    {6,
     {"LanguageManager/Cendral/string.xml", "LanguageManager/Cendral/slotgame_string.xml",
      "robotid_string.xml"}},
};

}  // namespace

LanguageTexts::Files LanguageTexts::FilesOf(int edition) {
  for (const EditionFiles& row : kEditionFiles)
    if (row.edition == edition) return row.files;
  return kEditionFiles[0].files;
}

engine::Dictionary* LanguageTexts::readFile(const std::string& name) {
  engine::PlistValue root;
  if (!engine::PlistReader::readFile(name, root) || !root.isDict()) return nullptr;
  engine::Dictionary* texts = engine::Dictionary::create();
  // Every root value is taken as a string through asString(), whatever its type in the file.
  for (const auto& entry : root.entries()) texts->setText(entry.first, entry.second.asString());
  return texts;
}

// A second load() replaces all three dictionaries; a file that fails to read sets its member to
// null, so texts from the earlier edition do not linger.
void LanguageTexts::load(int edition) {
  const Files files = FilesOf(edition);
  general_ = readFile(files.general);
  slotGameList_ = readFile(files.slotGameList);
  robotId_ = readFile(files.robotId);
}

engine::TextObject* LanguageTexts::lookup(const engine::Retained<engine::Dictionary>& texts, const char* key) {
  // texts is null when its file was not read, hence the test before the key is looked up.
  if (texts && key != nullptr)
    if (engine::TextObject* text = texts->text(key)) return text;
  return engine::TextObject::create();
}

engine::TextObject* LanguageTexts::general(const char* key) const { return lookup(general_, key); }

engine::TextObject* LanguageTexts::slotGameList(const char* key) const { return lookup(slotGameList_, key); }

engine::TextObject* LanguageTexts::robotId(const char* key) const { return lookup(robotId_, key); }
