#pragma once
// A view's or a dialog's buttons as data: each row names a button of the layout, its
// tag and the resource keys of its textures; one call finds them, sets them up and sends
// them all to one handler that switches on the tag.
//
//   const ui::ButtonRow kButtons[] = {
//       {"btn_logon", TAG_LOGON, LoginRes::getInstance, "btn_log_in_normal", "btn_log_in_hover", nullptr},
//       {"btn_back", TAG_BACK, nullptr, "btn_close_normal", "btn_close_hover", nullptr},  // the call's table
//   };
//   ui::BindButtons(root, kButtons, &CommonRes::getInstance(),
//                   [this](engine::ui::Widget& button, engine::ui::TouchEvent e) { ... });
#include <cstddef>

#include "platform/engine/ui/Widget.h"
#include "ui/ResTable.h"

namespace ui {

struct ButtonRow {
  const char* widget;
  int tag;
  ResMap& (*table)();    // the resource table of the keys; null: the one BindButtons is given
  const char* normal;    // texture keys; null: keep the layout's
  const char* pressed;
  const char* disabled;  // null: none
};

// Rows whose button the layout lacks are skipped; returns how many were bound. A row
// with neither a table of its own nor `textures` keeps the layout's pictures.
std::size_t BindButtons(const engine::Node* root, const ButtonRow* rows, std::size_t count,
                        const ResMap* textures, const engine::ui::WidgetHandler& handler);
template <std::size_t N>
std::size_t BindButtons(const engine::Node* root, const ButtonRow (&rows)[N], const ResMap* textures,
                        const engine::ui::WidgetHandler& handler) {
  return BindButtons(root, rows, N, textures, handler);
}

}  // namespace ui
