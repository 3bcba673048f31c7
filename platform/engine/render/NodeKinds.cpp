// What each kind of node shows of its own, in its local space (origin at the lower-left
// corner of the content, y up). The children are the walk's business (Painter.cpp).
#include <algorithm>
#include <cmath>

#include "platform/engine/render/Painter.h"
#include "platform/engine/ui/Armature.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ColorLayer.h"
#include "platform/engine/ui/DrawNode.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/Menu.h"
#include "platform/engine/ui/NineSliceSprite.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ParticleSystem.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/ValueWidgets.h"
#include "platform/engine/ui/WebViewWidget.h"

namespace engine::render {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Room an edit box leaves between its edge and its text.
constexpr float kEditBoxPadding = 5;
// An armature has no size of its own: its box is this big around its position.
const Size kArmatureBox{160, 100};

Rect contentBox(const Node* n) { return Rect(Point(), n->contentSize()); }

// A text colour under the node's tint and strength.
Color4 shade(const Color4& c, const Color3& tint, double alpha) {
  const Color3 rgb = times(c.rgb(), tint);
  // Strength scales the alpha byte: 200 at strength 0.5 becomes 100. The result fits the byte as
  // long as alpha stays within 0 to 1.
  return {rgb.r, rgb.g, rgb.b, static_cast<std::uint8_t>(std::lround(c.a * alpha))};
}
Color4 opaque(const Color3& c) { return {c.r, c.g, c.b, 255}; }

// Converts byte channels to cairo's 0 to 1 range. The strength is multiplied in as a fraction, so
// an alpha of 128 at strength 0.5 gives about 0.25, with no rounding to a byte as in shade().
void setSource(cairo_t* cr, const Color4& c, const Color3& tint, double alpha) {
  const Color3 rgb = times(c.rgb(), tint);
  cairo_set_source_rgba(cr, rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0, c.a / 255.0 * alpha);
}

// A clip can only shrink until the state is restored, so callers wrap this in cairo_save and
// cairo_restore; otherwise whatever is drawn next would be cut as well.
void clipTo(cairo_t* cr, const Rect& r) {
  cairo_rectangle(cr, r.minX(), r.minY(), r.size.width, r.size.height);
  cairo_clip(cr);
}

void drawImageOrSlices(Painter& p, const ImageSource& image, bool slices, const Rect& insets,
                       const Rect& box, double alpha, const Color3& tint) {
  if (slices)
    p.nineSlice(image, insets, box, alpha, tint);
  else
    p.image(image, box, alpha, tint);
}

// The fill colour is the node's tint itself, made opaque because the strength is passed separately
// and would otherwise count twice.
void drawColorLayer(Painter& p, const ColorLayer* layer) {
  p.fill(contentBox(layer), opaque(p.tintOf(layer)), p.alphaOf(layer));
}

// Serves both sprite kinds, so the table below needs no row for the nine-slice one. Flips are
// passed on for plain sprites only.
void drawSprite(Painter& p, const Sprite* s) {
  if (const auto* nine = dynamic_cast<const NineSliceSprite*>(s)) {
    p.nineSlice(nine->image(), nine->insets(), contentBox(s), p.alphaOf(s), p.tintOf(s));
    return;
  }
  p.image(s->image(), contentBox(s), p.alphaOf(s), p.tintOf(s), s->isFlippedX(), s->isFlippedY());
}

// Draws the sprite's image over the whole box and lets a clip cut it to the part reached, so the
// image is never squeezed. Zero or less draws nothing, and anything above 100 counts as 100.
void drawProgress(Painter& p, const ProgressTimer* timer) {
  const Sprite* sprite = timer->sprite();
  if (!sprite || timer->percentage() <= 0) return;
  const Rect box = contentBox(timer);
  const double part = std::min(100.0f, timer->percentage()) / 100.0;
  cairo_t* cr = p.cr();
  cairo_save(cr);
  if (timer->type() == ProgressTimer::Type::Bar) {
    // Each axis shows the part its change rate asks for, grown from the midpoint.
    const Point rate = timer->barChangeRate(), mid = timer->midpoint();
    // A change rate of 1 makes the axis follow the percentage, 0 keeps it full. At 40% with rate
    // (1, 0) on a box 200 wide, fw is 0.4 and fh is 1: midpoint x 0 shows 0 to 80, midpoint x 0.5
    // shows 60 to 140.
    const double fw = 1 - std::clamp(rate.x, 0.0f, 1.0f) * (1 - part);
    const double fh = 1 - std::clamp(rate.y, 0.0f, 1.0f) * (1 - part);
    const double w = box.size.width, h = box.size.height;
    cairo_rectangle(cr, mid.x * (1 - fw) * w, mid.y * (1 - fh) * h, fw * w, fh * h);
    cairo_clip(cr);
  } else if (part < 1) {
    // A hand sweeping clockwise from twelve (reversed: the other way) round the midpoint.
    const double cx = timer->midpoint().x * box.size.width, cy = timer->midpoint().y * box.size.height;
    // The box's diagonal plus one, so that from a midpoint anywhere inside the box the arc runs
    // beyond all corners and only the two straight edges cut the image. A 30 by 40 box gives 51.
    const double r = std::hypot(box.size.width, box.size.height) + 1;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy + r);
    // With y up, kPi / 2 points to twelve and falling angles run clockwise. At 25% the plain sweep
    // ends at angle 0 and shows the upper right quarter; the reversed one ends at kPi and shows
    // the upper left. A full timer takes neither branch and is drawn unclipped.
    if (timer->isReversed())
      cairo_arc(cr, cx, cy, r, kPi / 2, kPi / 2 + 2 * kPi * part);
    else
      cairo_arc_negative(cr, cx, cy, r, kPi / 2, kPi / 2 - 2 * kPi * part);
    cairo_close_path(cr);
    cairo_clip(cr);
  }
  // The sprite's own opacity and colour are multiplied in by hand, since only the timer's go
  // through alphaOf and tintOf here: a sprite opacity of 128 about halves the strength.
  p.image(sprite->image(), box, p.alphaOf(timer) * sprite->opacity() / 255.0,
          times(p.tintOf(timer), sprite->color()));
  cairo_restore(cr);
}

void drawLabel(Painter& p, const Label* label) {
  const double alpha = p.alphaOf(label);
  const Color3 tint = p.tintOf(label);
  if (label->kind() == Label::Kind::CharMap) {
    // For this kind, fontName() is passed as the character map and the text is drawn from its
    // cells, so none of the font settings below apply.
    p.charMap(label->fontName(), label->text(), label->cellWidth(), label->cellHeight(),
              label->firstChar(), contentBox(label), alpha, tint);
    return;
  }
  TextBlock b;
  b.text = label->text();
  b.fontSize = label->fontSize();
  b.box = label->contentSize();
  // A fixed width wins over the line limit: dimensions of 300 with a limit of 200 wrap at 300, and
  // a width of 0 falls back to 200.
  b.wrapWidth = label->dimensions().width > 0 ? label->dimensions().width : label->maxLineWidth();
  b.hAlign = label->hAlign();
  b.vAlign = label->vAlign();
  b.color = shade(label->textColor(), tint, alpha);
  b.outlineWidth = label->outlineWidth();
  b.outline = label->outlineColor();
  b.shadow = label->hasShadow();
  p.text().draw(b);
}

void drawShapes(Painter& p, const DrawNode* node) {
  cairo_t* cr = p.cr();
  const double alpha = p.alphaOf(node);
  const Color3 tint = p.tintOf(node);
  // When the shapes are painted as a stencil that ignores alpha, even a transparent fill must
  // cover its whole area.
  const bool whole = p.stencilIgnoresAlpha();
  for (const DrawNode::Shape& shape : node->shapes()) {
    if (shape.points.empty()) continue;
    // A copy, because the alpha override below must not alter the node's own shape. Empty shapes
    // are already skipped, so points[0] exists in every case.
    DrawNode::Shape s = shape;
    if (whole) s.fill.a = s.border.a = 255;
    switch (s.kind) {
      case DrawNode::ShapeKind::Polygon:
        cairo_move_to(cr, s.points[0].x, s.points[0].y);
        for (std::size_t i = 1; i < s.points.size(); ++i) cairo_line_to(cr, s.points[i].x, s.points[i].y);
        cairo_close_path(cr);
        setSource(cr, s.fill, tint, alpha);
        if (s.borderWidth > 0) {
          // Keeps the path for the stroke; a plain cairo_fill would clear it and no border would
          // appear. The stroke is centred on the outline, so a border of 4 lies 2 inside, over the
          // fill, and 2 outside.
          cairo_fill_preserve(cr);
          setSource(cr, s.border, tint, alpha);
          cairo_set_line_width(cr, s.borderWidth);
          cairo_stroke(cr);
        } else {
          cairo_fill(cr);
        }
        break;
      case DrawNode::ShapeKind::Segment:
        if (s.points.size() < 2) break;
        cairo_move_to(cr, s.points[0].x, s.points[0].y);
        cairo_line_to(cr, s.points[1].x, s.points[1].y);
        cairo_set_line_width(cr, 2 * s.borderWidth);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setSource(cr, s.fill, tint, alpha);
        cairo_stroke(cr);
        break;
      case DrawNode::ShapeKind::Dot:
        // Starts a fresh sub-path, so the arc is not joined by a line to a point left in the
        // current path.
        cairo_new_sub_path(cr);
        // For a dot, borderWidth is the radius.
        cairo_arc(cr, s.points[0].x, s.points[0].y, s.borderWidth, 0, 2 * kPi);
        setSource(cr, s.fill, tint, alpha);
        cairo_fill(cr);
        break;
      case DrawNode::ShapeKind::Rect:
        if (s.points.size() < 2) break;
        // The points are opposite corners: (10, 20) and (50, 30) give a rectangle 40 by 10.
        // Corners in reverse order give negative sides, which cover the same area.
        cairo_rectangle(cr, s.points[0].x, s.points[0].y, s.points[1].x - s.points[0].x,
                        s.points[1].y - s.points[0].y);
        setSource(cr, s.fill, tint, alpha);
        cairo_fill(cr);
        break;
    }
  }
}

void drawParticles(Painter& p, const ParticleSystem* system) {
  cairo_t* cr = p.cr();
  double px = 1.5, py = 1.5;  // at least a dot the picture can show
  // Converts 1.5 device pixels to local units, so the smallest radius looks the same at any zoom.
  // At a scale of 2 both parts have size 0.75 and least is 0.75, which lifts a particle of size 1
  // from radius 0.5. Taking the length also removes the sign of a flipped axis and the effect of a
  // rotation.
  cairo_device_to_user_distance(cr, &px, &py);
  const double least = std::hypot(px, py) / std::sqrt(2.0);
  for (const Particle& particle : system->particles()) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, particle.position.x, particle.position.y,
              std::max<double>(particle.size / 2, least), 0, 2 * kPi);
    setSource(cr, particle.color, p.tintOf(system), p.alphaOf(system));
    cairo_fill(cr);
  }
}

void drawArmature(Painter& p, const Armature* a) {
  // With no usable content size the box is centred on the origin, from (-80, -50) to (80, 50),
  // instead of starting there as for other nodes.
  Rect box = contentBox(a);
  if (box.size.width <= 0 || box.size.height <= 0)
    box = Rect(Point(-kArmatureBox.width / 2, -kArmatureBox.height / 2), kArmatureBox);
  std::string caption = a->armatureName();
  if (!a->currentMovement().empty()) caption += "\n" + a->currentMovement();
  p.placeholder(a->armatureName(), box, p.alphaOf(a), p.tintOf(a), caption);
}

void drawPanel(Painter& p, const ui::Panel* panel) {
  const Rect box = contentBox(panel);
  const double alpha = p.alphaOf(panel);
  const Color3 tint = p.tintOf(panel);
  // The background opacity weakens only the colour or gradient; the background image below is
  // drawn with the panel's plain strength. An opacity of 128 on a panel at 0.5 gives about 0.25.
  const double fillAlpha = alpha * panel->backgroundOpacity() / 255.0;
  if (panel->fill() == ui::Panel::Fill::Solid) {
    p.fill(box, opaque(times(panel->backgroundColor(), tint)), fillAlpha);
  } else if (panel->fill() == ui::Panel::Fill::Gradient && box.size.height > 0) {
    // From the start colour at the top to the end colour at the bottom.
    cairo_t* cr = p.cr();
    // Stop 0 lies at maxY because y points up. A box without height is left out above, as the
    // gradient's two ends would coincide.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, box.maxY(), 0, box.minY());
    const Color3 a = times(panel->backgroundColor(), tint), b = times(panel->backgroundEndColor(), tint);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r / 255.0, a.g / 255.0, a.b / 255.0, fillAlpha);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r / 255.0, b.g / 255.0, b.b / 255.0, fillAlpha);
    cairo_rectangle(cr, box.minX(), box.minY(), box.size.width, box.size.height);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern as its source, so this one can go.
    cairo_pattern_destroy(g);
  }
  // Comes after the fill so that the image lies on top of it.
  drawImageOrSlices(p, panel->backgroundImage(), panel->isBackgroundImageScale9(),
                    panel->backgroundImageInsets(), box, alpha, tint);
}

void drawButton(Painter& p, const ui::Button* button) {
  const Rect box = contentBox(button);
  const double alpha = p.alphaOf(button);
  const Color3 tint = p.tintOf(button);
  // The image goes first, and the title is then centred over it in the whole content box.
  drawImageOrSlices(p, button->shownImage(), button->isScale9Enabled(), button->capInsets(), box,
                    alpha, tint);
  TextBlock b;
  b.text = button->titleText();
  b.fontSize = button->titleFontSize();
  b.box = box.size;
  b.hAlign = HAlign::Center;
  b.vAlign = VAlign::Center;
  // The title colour has no alpha of its own, so it starts opaque and only the button's strength
  // fades it.
  b.color = shade(opaque(button->titleColor()), tint, alpha);
  p.text().draw(b);
}

void drawText(Painter& p, const ui::Text* text) {
  TextBlock b;
  b.text = text->text();
  b.fontSize = text->fontSize();
  b.box = text->contentSize();
  // Wrapping follows the text area, while alignment works within the content size, and the two may
  // differ.
  b.wrapWidth = text->textAreaSize().width;
  b.hAlign = text->textHorizontalAlignment();
  b.vAlign = text->textVerticalAlignment();
  b.color = shade(text->textColor(), p.tintOf(text), p.alphaOf(text));
  b.outlineWidth = text->outlineWidth();
  b.outline = text->outlineColor();
  p.text().draw(b);
}

void drawBitmapText(Painter& p, const ui::BitmapText* text) {
  TextBlock b;
  b.text = text->text();
  // The size is a shared constant; the widget's own size only sets the box.
  b.fontSize = metrics::kBitmapFontSize;
  b.box = text->contentSize();
  b.color = shade(Color4(), p.tintOf(text), p.alphaOf(text));
  p.text().draw(b);
}

void drawTextAtlas(Painter& p, const ui::TextAtlas* atlas) {
  // firstChar() is a text, of which only the first code point counts: "/" makes the first cell
  // stand for code 47. An empty text falls back to '0'.
  const std::vector<unsigned> first = metrics::codePoints(atlas->firstChar());
  p.charMap(atlas->charMapFile(), atlas->text(), atlas->cellWidth(), atlas->cellHeight(),
            first.empty() ? '0' : first.front(), contentBox(atlas), p.alphaOf(atlas), p.tintOf(atlas));
}

void drawTextField(Painter& p, const ui::TextField* field) {
  TextBlock b;
  b.text = field->shownText();  // the mask for a password, never the text
  b.fontSize = field->fontSize();
  b.box = field->contentSize();
  b.hAlign = field->textHorizontalAlignment();
  b.vAlign = field->textVerticalAlignment();
  // The choice looks at the real text, not at what is shown, so a field with nothing typed gets
  // the placeholder's colour.
  b.color = shade(field->text().empty() ? field->placeholderColor() : field->textColor(),
                  p.tintOf(field), p.alphaOf(field));
  p.text().draw(b);
}

void drawEditBox(Painter& p, const ui::EditBox* box) {
  const Rect area = contentBox(box);
  const double alpha = p.alphaOf(box);
  const Color3 tint = p.tintOf(box);
  if (!box->background().empty()) p.nineSlice(box->background(), Rect(), area, alpha, tint);
  const bool empty = box->text().empty();
  TextBlock b;
  b.text = box->shownText();  // the mask for a password, never the text
  b.fontSize = empty ? box->placeholderFontSize() : box->fontSize();
  // Takes the padding off both sides: an area 100 wide leaves 90 for text, and one narrower than
  // 10 gives 0 instead of a negative width. The shift by one padding below then centres that room.
  b.box = Size(std::max(0.0f, area.size.width - 2 * kEditBoxPadding), area.size.height);
  b.vAlign = VAlign::Center;
  b.color = shade(opaque(empty ? box->placeholderFontColor() : box->fontColor()), tint, alpha);
  // Keeps the shift to the text alone; without the restore, later drawing would be moved as well.
  cairo_save(p.cr());
  cairo_translate(p.cr(), kEditBoxPadding, 0);
  p.text().draw(b);
  cairo_restore(p.cr());
}

void drawCheckBox(Painter& p, const ui::CheckBox* check) {
  const ui::CheckBox::Images& im = check->images();
  const Rect box = contentBox(check);
  const double alpha = p.alphaOf(check);
  const Color3 tint = p.tintOf(check);
  const bool off = !check->isEnabled();
  // Disabled goes before highlighted, and a state without an image of its own falls through to the
  // next. A disabled box lacking its disabled image can therefore still show the selected one
  // while highlighted.
  const ImageSource& back = off && !im.backgroundDisabled.empty() ? im.backgroundDisabled
                            : check->isHighlighted() && !im.backgroundSelected.empty() ? im.backgroundSelected
                                                                                       : im.background;
  p.image(back, box, alpha, tint);
  // Drawn last so that the cross lies over the background. It has a disabled variant but none for
  // highlighting.
  if (check->isSelected()) p.image(off && !im.crossDisabled.empty() ? im.crossDisabled : im.cross, box, alpha, tint);
}

void drawSlider(Painter& p, const ui::Slider* slider) {
  const ui::Slider::Images& im = slider->images();
  const Rect box = contentBox(slider);
  const double alpha = p.alphaOf(slider);
  const Color3 tint = p.tintOf(slider);
  // Both the end of the filled part and the centre of the ball: 25% of a width of 200 gives 50.
  const float along = box.size.width * static_cast<float>(slider->percent()) / 100.0f;
  p.image(im.bar, box, alpha, tint);
  cairo_save(p.cr());
  // The progress image is laid out over the full bar and cut off at along, so its pattern lines up
  // with the bar at every value.
  clipTo(p.cr(), Rect(0, 0, along, box.size.height));
  p.image(im.progress, box, alpha, tint);
  cairo_restore(p.cr());
  const ImageSource& ball = !slider->isEnabled() && !im.ballDisabled.empty()  ? im.ballDisabled
                            : slider->isHighlighted() && !im.ballPressed.empty() ? im.ballPressed
                                                                                 : im.ballNormal;
  const Size size = imageSize(ball);
  // The ball keeps its image's size and is centred on along: 20 wide at 50 covers 40 to 60. At 0
  // and 100 percent half of it sticks out beyond the bar.
  p.image(ball, Rect(along - size.width / 2, (box.size.height - size.height) / 2, size.width, size.height),
          alpha, tint);
}

void drawLoadingBar(Painter& p, const ui::LoadingBar* bar) {
  const Rect box = contentBox(bar);
  const float w = box.size.width * bar->percent() / 100.0f;
  // Left fills from the left edge, any other direction from the right: 30% of 200 shows 0 to 60 or
  // 140 to 200.
  const float x = bar->direction() == ui::LoadingBar::Direction::Left ? 0 : box.size.width - w;
  const Rect shown(x, 0, w, box.size.height);
  if (bar->isScale9Enabled()) {  // stretched to the part shown
    p.nineSlice(bar->image(), Rect(), shown, p.alphaOf(bar), p.tintOf(bar));
    return;
  }
  // The plain image keeps its full-width layout and is only cut, where the sliced one above is
  // resized.
  cairo_save(p.cr());
  clipTo(p.cr(), shown);
  p.image(bar->image(), box, p.alphaOf(bar), p.tintOf(bar));
  cairo_restore(p.cr());
}

// No page is rendered here: a placeholder stands in its place, captioned with the address or, when
// that is empty, with a fixed text.
void drawWebView(Painter& p, const ui::WebViewWidget* web) {
  p.placeholder("web view", contentBox(web), p.alphaOf(web), p.tintOf(web),
                web->url().empty() ? std::string("web view") : web->url());
}

void drawMenuItem(Painter& p, const MenuItemImage* item) {
  p.image(item->shownImage(), contentBox(item), p.alphaOf(item), p.tintOf(item));
}

void drawImageView(Painter& p, const ui::ImageView* view) {
  drawImageOrSlices(p, view->image(), view->isScale9Enabled(), view->capInsets(), contentBox(view),
                    p.alphaOf(view), p.tintOf(view));
}

// Most derived kinds first: a scroll view is a panel, a nine-slice sprite a sprite.
template <class Kind, void (*Draw)(Painter&, const Kind*)>
bool as(Painter& p, const Node* n) {
  // The cast is both the test and the conversion. The result tells whether the kind matched, not
  // whether anything was drawn, so a progress timer at 0% still ends the search.
  const auto* k = dynamic_cast<const Kind*>(n);
  if (k) Draw(p, k);
  return k != nullptr;
}

using KindDrawer = bool (*)(Painter&, const Node*);
// The first matching row wins, so a new kind derived from a listed one needs a row above it, or
// the base's drawer would take its nodes.
const KindDrawer kKinds[] = {
    as<ColorLayer, drawColorLayer>,
    as<Sprite, drawSprite>,
    as<ProgressTimer, drawProgress>,
    as<Label, drawLabel>,
    as<DrawNode, drawShapes>,
    as<ParticleSystem, drawParticles>,
    as<Armature, drawArmature>,
    as<ui::Panel, drawPanel>,
    as<ui::Button, drawButton>,
    as<ui::Text, drawText>,
    as<ui::BitmapText, drawBitmapText>,
    as<ui::TextAtlas, drawTextAtlas>,
    as<ui::TextField, drawTextField>,
    as<ui::EditBox, drawEditBox>,
    as<ui::CheckBox, drawCheckBox>,
    as<ui::Slider, drawSlider>,
    as<ui::LoadingBar, drawLoadingBar>,
    as<ui::WebViewWidget, drawWebView>,
    as<ui::ImageView, drawImageView>,
    as<MenuItemImage, drawMenuItem>,
};

}  // namespace

// False means that no row knows the node, so nothing has been drawn for it.
bool drawKind(Painter& painter, const Node* node) {
  for (KindDrawer draw : kKinds)
    if (draw(painter, node)) return true;
  return false;
}

}  // namespace engine::render
