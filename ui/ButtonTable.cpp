/*
 * Looks up each row's button in the layout, gives it its tag, textures and the shared handler, and
 * counts the rows it could bind.
 */
#include "ui/ButtonTable.h"

#include <string>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"

namespace ui {

namespace {

// The texture of a key; "" for no key or a key the table lacks.
std::string TextureOf(const ResMap& textures, const char* key) {
  if (key == nullptr) return std::string();
  auto found = textures.find(key);
  return found != textures.end() ? found->second : std::string();
}

}  // namespace

std::size_t BindButtons(const engine::Node* root, const ButtonRow* rows, std::size_t count,
                        const ResMap* textures, const engine::ui::WidgetHandler& handler) {
  std::size_t bound = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const ButtonRow& row = rows[i];
    auto* button = engine::ui::findWidgetAs<engine::ui::Button>(root, row.widget);
    if (!button) continue;
    button->setTag(row.tag);
    // A row's own table wins over the caller's; textures is the fallback and may itself be null.
    const ResMap* table = row.table ? &row.table() : textures;
    // No normal key means no texture is loaded, even when pressed or disabled has a key.
    if (table && row.normal)
      button->loadTextures(TextureOf(*table, row.normal), TextureOf(*table, row.pressed),
                           TextureOf(*table, row.disabled));
    button->setWidgetHandler(handler);
    ++bound;
  }
  return bound;
}

}  // namespace ui
