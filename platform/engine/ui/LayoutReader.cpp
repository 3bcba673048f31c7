/*
 * Turns a JSON description into a tree of widgets and finds widgets in a tree by name or tag.
 * readFile loads the text, readText parses it, and readWidget then recurses: it picks a Kind by
 * type name, makes the widget, reads the type's own fields, then the common ones, then the
 * children. The small read helpers leave their output alone when a field is absent or malformed,
 * so a bad field leaves the widget's default in place instead of failing the layout. One Context
 * travels through the whole recursion to name the source and limit repeated log lines.
 */
#include "platform/engine/ui/LayoutReader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/JsonText.h"
#include "platform/engine/ui/PageView.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/UiLog.h"
#include "platform/engine/ui/ValueWidgets.h"

namespace engine::ui {

namespace {

using Json = rapidjson::Value;

// Coordinates and sizes beyond this are nonsense from a broken file.
constexpr double kMostCoordinate = 1e6;

// Lives for one readText call. The two flags hold each warning to one log line per document,
// however many widgets cause it.
struct Context {
  std::string source;
  bool cut = false;  // nesting was cut off
  bool unknownLogged = false;
};

// Null when `o` is not an object, so the readers can be pointed at any value. The result points
// into the document and lasts no longer than it does.
const Json* member(const Json& o, const char* key) {
  if (!o.IsObject()) return nullptr;
  auto it = o.FindMember(key);
  return it == o.MemberEnd() ? nullptr : &it->value;
}

bool readNumber(const Json& o, const char* key, float& out) {
  const Json* v = member(o, key);
  if (!v || !v->IsNumber()) return false;
  const double d = v->GetDouble();
  if (!std::isfinite(d)) return false;
  // Clamped while still a double, then narrowed: 5e9 becomes 1000000.
  out = static_cast<float>(std::clamp(d, -kMostCoordinate, kMostCoordinate));
  return true;
}

bool readInt(const Json& o, const char* key, int lo, int hi, int& out) {
  const Json* v = member(o, key);
  if (!v || !v->IsNumber()) return false;
  const double d = v->GetDouble();
  if (!std::isfinite(d)) return false;
  // Clamping comes before the cast because converting a double outside the range of int is
  // undefined. Fractions are cut, not rounded: with limits 0 and 100, 42.9 gives 42 and 250 gives
  // 100.
  out = static_cast<int>(std::clamp(d, static_cast<double>(lo), static_cast<double>(hi)));
  return true;
}

bool readBool(const Json& o, const char* key, bool& out) {
  const Json* v = member(o, key);
  if (!v || !v->IsBool()) return false;
  out = v->GetBool();
  return true;
}

bool readString(const Json& o, const char* key, std::string& out) {
  const Json* v = member(o, key);
  if (!v || !v->IsString()) return false;
  // Uses the stored length, so a string holding a zero character is not cut short there.
  out.assign(v->GetString(), v->GetStringLength());
  return true;
}

// [a, b] of numbers.
bool readPair(const Json& o, const char* key, float& a, float& b) {
  const Json* v = member(o, key);
  if (!v || !v->IsArray() || v->Size() != 2) return false;
  const Json& x = (*v)[0];
  const Json& y = (*v)[1];
  if (!x.IsNumber() || !y.IsNumber()) return false;
  const double dx = x.GetDouble(), dy = y.GetDouble();
  // Both numbers are checked before either output is written, so a pair is taken whole or not at
  // all.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  a = static_cast<float>(std::clamp(dx, -kMostCoordinate, kMostCoordinate));
  b = static_cast<float>(std::clamp(dy, -kMostCoordinate, kMostCoordinate));
  return true;
}

bool readRect(const Json& o, const char* key, Rect& out) {
  const Json* v = member(o, key);
  if (!v || !v->IsArray() || v->Size() != 4) return false;
  // Collected aside first: a bad fourth element must not leave `out` half changed.
  float n[4];
  for (rapidjson::SizeType i = 0; i < 4; ++i) {
    const Json& e = (*v)[i];
    if (!e.IsNumber() || !std::isfinite(e.GetDouble())) return false;
    n[i] = static_cast<float>(std::clamp(e.GetDouble(), -kMostCoordinate, kMostCoordinate));
  }
  out = Rect(n[0], n[1], n[2], n[3]);
  return true;
}

bool readColor(const Json& o, const char* key, Color4& out) {
  const Json* v = member(o, key);
  if (!v || !v->IsArray() || (v->Size() != 3 && v->Size() != 4)) return false;
  // With three elements the alpha stays at 255. Channels are clamped, then cut: [300, -5, 12.7]
  // gives 255, 0, 12, 255.
  std::uint8_t c[4] = {255, 255, 255, 255};
  for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
    const Json& e = (*v)[i];
    if (!e.IsNumber() || !std::isfinite(e.GetDouble())) return false;
    c[i] = static_cast<std::uint8_t>(std::clamp(e.GetDouble(), 0.0, 255.0));
  }
  out = Color4(c[0], c[1], c[2], c[3]);
  return true;
}

// The widget-wide default for its image fields; a missing textureType, or a value other than
// "frame", means a file.
ImageKind kindOf(const Json& o) {
  std::string t;
  return readString(o, "textureType", t) && t == "frame" ? ImageKind::Frame : ImageKind::File;
}

// An image field: "name" (kind from textureType) or {"name": "...", "type": "frame"}.
bool readImage(const Json& o, const char* key, ImageKind kind, ImageSource& out) {
  const Json* v = member(o, key);
  if (!v) return false;
  if (v->IsString()) {
    out = ImageSource(std::string(v->GetString(), v->GetStringLength()), kind);
    return true;
  }
  std::string name, type;
  if (v->IsObject() && readString(*v, "name", name)) {
    // An own "type" overrides the widget's kind in both directions: under textureType "frame", a
    // type of "file" gives a file. Without it the widget's kind is inherited.
    out = ImageSource(name, readString(*v, "type", type) ? (type == "frame" ? ImageKind::Frame
                                                                            : ImageKind::File)
                                                         : kind);
    return true;
  }
  return false;
}

// Unknown words fall back to Left here and to Top in vAlignOf, so a misspelt alignment still
// changes the widget to that default.
HAlign hAlignOf(const std::string& s) {
  return s == "center" ? HAlign::Center : s == "right" ? HAlign::Right : HAlign::Left;
}
VAlign vAlignOf(const std::string& s) {
  return s == "center" ? VAlign::Center : s == "bottom" ? VAlign::Bottom : VAlign::Top;
}

// Declared early because readList builds its item model through it, while readWidget itself
// reaches readList through the kinds table.
Widget* readWidget(const Json& o, int depth, Context& ctx);

// --- per type

void readPanel(Panel* p, const Json& o) {
  const ImageKind kind = kindOf(o);
  ImageSource bg;
  if (readImage(o, "backgroundImage", kind, bg)) p->setBackgroundImage(bg.name, bg.kind);
  Color4 c;
  // The end colour is looked up only when the start colour is valid; with both, the two-colour
  // overload is used. Alpha from the arrays is dropped, since backgroundOpacity is a field of its
  // own.
  if (readColor(o, "backgroundColor", c)) {
    Color4 end;
    if (readColor(o, "backgroundEndColor", end))
      p->setBackgroundColor(c.rgb(), end.rgb());
    else
      p->setBackgroundColor(c.rgb());
  }
  int opacity = 0;
  if (readInt(o, "backgroundOpacity", 0, 255, opacity))
    p->setBackgroundOpacity(static_cast<std::uint8_t>(opacity));
  bool on = false;
  if (readBool(o, "clipping", on)) p->setClippingEnabled(on);
  Rect insets;
  // A valid rectangle both switches stretching on and supplies the insets; there is no separate
  // flag in the JSON.
  if (readRect(o, "scale9", insets)) {
    p->setBackgroundImageScale9(true);
    p->setBackgroundImageInsets(insets);
  }
}

// Also used for lists, which is why innerSize is not read here but in readWidget, where lists can
// be left out.
void readScroll(ScrollView* s, const Json& o) {
  readPanel(s, o);
  std::string d;
  if (readString(o, "direction", d)) {
    static const std::map<std::string, ScrollDirection> kDirections = {
        {"none", ScrollDirection::None},
        {"vertical", ScrollDirection::Vertical},
        {"horizontal", ScrollDirection::Horizontal},
        {"both", ScrollDirection::Both}};
    auto it = kDirections.find(d);
    // An unknown direction leaves the current one, unlike the alignment words, which fall back to
    // a fixed value.
    if (it != kDirections.end()) s->setDirection(it->second);
  }
  bool on = false;
  if (readBool(o, "bounce", on)) s->setBounceEnabled(on);
}

void readText(Text* t, const Json& o) {
  std::string s;
  float f = 0;
  Color4 c;
  if (readString(o, "font", s)) t->setFontName(s);
  if (readNumber(o, "fontSize", f)) t->setFontSize(std::max(0.0f, f));
  if (readColor(o, "textColor", c)) t->setTextColor(c);
  float w = 0, h = 0;
  // Negative sides are raised to 0 one by one: [-5, 40] gives 0 x 40.
  if (readPair(o, "areaSize", w, h)) t->setTextAreaSize({std::max(0.0f, w), std::max(0.0f, h)});
  if (readString(o, "hAlign", s)) t->setTextHorizontalAlignment(hAlignOf(s));
  if (readString(o, "vAlign", s)) t->setTextVerticalAlignment(vAlignOf(s));
  bool on = true;
  if (readBool(o, "adaptSize", on)) t->setAdaptsSizeToText(on);
  if (readString(o, "text", s)) t->setText(s);
}

void readButton(Button* b, const Json& o) {
  const ImageKind kind = kindOf(o);
  // Once a "textures" object exists, three loads follow, and a state it does not mention is loaded
  // from a default ImageSource. Without the object no texture call is made.
  if (const Json* t = member(o, "textures"); t && t->IsObject()) {
    ImageSource normal, pressed, disabled;
    readImage(*t, "normal", kind, normal);
    readImage(*t, "pressed", kind, pressed);
    readImage(*t, "disabled", kind, disabled);
    b->loadNormalTexture(normal.name, normal.kind);
    b->loadPressedTexture(pressed.name, pressed.kind);
    b->loadDisabledTexture(disabled.name, disabled.kind);
  }
  // Title fields are applied one at a time, so a title with only "text" keeps the button's font,
  // size and colour.
  if (const Json* t = member(o, "title"); t && t->IsObject()) {
    std::string s;
    float f = 0;
    Color4 c;
    if (readString(*t, "text", s)) b->setTitleText(s);
    if (readString(*t, "font", s)) b->setTitleFontName(s);
    if (readNumber(*t, "fontSize", f)) b->setTitleFontSize(std::max(0.0f, f));
    if (readColor(*t, "color", c)) b->setTitleColor(c.rgb());
  }
  bool on = false;
  if (readBool(o, "zoomOnPress", on)) b->setPressedZoomEnabled(on);
  Rect insets;
  if (readRect(o, "scale9", insets)) {
    b->setScale9Enabled(true);
    b->setCapInsets(insets);
  }
}

void readImageView(ImageView* v, const Json& o) {
  ImageSource image;
  if (readImage(o, "image", kindOf(o), image)) v->loadTexture(image.name, image.kind);
  Rect insets;
  if (readRect(o, "scale9", insets)) {
    v->setScale9Enabled(true);
    v->setCapInsets(insets);
  }
}

// Results of the reads are ignored on purpose: setProperties takes the values together, so absent
// fields go in as their defaults, with "0" as the first character and a cell size of 0 x 0.
void readTextAtlas(TextAtlas* t, const Json& o) {
  std::string text, file, first = "0";
  float w = 0, h = 0;
  readString(o, "text", text);
  readString(o, "charMap", file);
  readString(o, "startChar", first);
  readPair(o, "itemSize", w, h);
  t->setProperties(text, file, std::max(0.0f, w), std::max(0.0f, h), first);
}

void readBitmapText(BitmapText* t, const Json& o) {
  std::string s;
  if (readString(o, "fontFile", s)) t->setFontFile(s);
  if (readString(o, "text", s)) t->setText(s);
}

void readTextField(TextField* f, const Json& o) {
  std::string s;
  float n = 0;
  int len = 0;
  bool on = false;
  Color4 c;
  if (readString(o, "font", s)) f->setFontName(s);
  if (readNumber(o, "fontSize", n)) f->setFontSize(std::max(0.0f, n));
  if (readColor(o, "textColor", c)) f->setTextColor(c);
  if (readString(o, "placeholder", s)) f->setPlaceholder(s);
  // The presence of a number switches the limit on, even 0. Limit and password mode are set before
  // the text, so they are in place when it arrives.
  if (readInt(o, "maxLength", 0, 100000, len)) {
    f->setMaxLengthEnabled(true);
    f->setMaxLength(len);
  }
  if (readBool(o, "password", on)) f->setPasswordEnabled(on);
  if (readString(o, "text", s)) f->setText(s);
}

void readCheckBox(CheckBox* c, const Json& o) {
  const ImageKind kind = kindOf(o);
  if (const Json* t = member(o, "textures"); t && t->IsObject()) {
    // Gathered into one struct and loaded in a single call; pictures missing from the object stay
    // default-constructed.
    CheckBox::Images images;
    readImage(*t, "background", kind, images.background);
    readImage(*t, "backgroundSelected", kind, images.backgroundSelected);
    readImage(*t, "cross", kind, images.cross);
    readImage(*t, "backgroundDisabled", kind, images.backgroundDisabled);
    readImage(*t, "crossDisabled", kind, images.crossDisabled);
    c->loadTextures(images);
  }
  bool on = false;
  if (readBool(o, "selected", on)) c->setSelected(on);
}

void readSlider(Slider* s, const Json& o) {
  const ImageKind kind = kindOf(o);
  if (const Json* t = member(o, "textures"); t && t->IsObject()) {
    Slider::Images images;
    readImage(*t, "bar", kind, images.bar);
    readImage(*t, "progress", kind, images.progress);
    readImage(*t, "ballNormal", kind, images.ballNormal);
    readImage(*t, "ballPressed", kind, images.ballPressed);
    readImage(*t, "ballDisabled", kind, images.ballDisabled);
    s->loadTextures(images);
  }
  int p = 0;
  // Read as a whole number held to 0 to 100, whereas the loading bar below takes a fractional
  // percent with no such limit at this point.
  if (readInt(o, "percent", 0, 100, p)) s->setPercent(p);
}

void readLoadingBar(LoadingBar* b, const Json& o) {
  ImageSource image;
  if (readImage(o, "image", kindOf(o), image)) b->loadTexture(image.name, image.kind);
  float p = 0;
  if (readNumber(o, "percent", p)) b->setPercent(p);
  std::string d;
  // Words other than "right" select Left; only an absent direction keeps the current one.
  if (readString(o, "direction", d))
    b->setDirection(d == "right" ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
  bool on = false;
  // A plain boolean here, not the inset rectangle that panels, buttons and image views expect
  // under the same key.
  if (readBool(o, "scale9", on)) b->setScale9Enabled(on);
}

void readList(ListView* l, const Json& o, int depth, Context& ctx) {
  readScroll(l, o);
  float m = 0;
  if (readNumber(o, "itemMargin", m)) l->setItemMargin(m);
  std::string g;
  if (readString(o, "gravity", g)) {
    static const std::map<std::string, ListGravity> kGravity = {
        {"left", ListGravity::Left},
        {"right", ListGravity::Right},
        {"center", ListGravity::CenterHorizontal},
        {"top", ListGravity::Top},
        {"bottom", ListGravity::Bottom},
        {"middle", ListGravity::CenterVertical}};
    auto it = kGravity.find(g);
    if (it != kGravity.end()) l->setGravity(it->second);
  }
  // The model is a full widget description, read one level deeper so that nested models count
  // towards the depth limit. It has to be set here, before readWidget pushes the default items. If
  // the model is cut off or cannot be made, none is set.
  if (const Json* model = member(o, "itemModel"); model && model->IsObject()) {
    if (Widget* w = readWidget(*model, depth + 1, ctx)) l->setItemModel(w);
  }
}

// The table of kinds: how to make each and how to read its own fields.
struct Kind {
  std::function<Widget*()> make;
  // May be empty, as for the plain Widget; readWidget checks before calling.
  std::function<void(Widget*, const Json&, int, Context&)> read;
};

// Built on the first call and shared afterwards. Each reader casts without a check, relying on
// `make` in the same entry to have produced that type, so the two must be changed together.
// PageView is read as a Panel, so "direction" and "bounce" have no effect on it.
const std::map<std::string, Kind>& kinds() {
  static const std::map<std::string, Kind> table = {
      {"Widget", {[] { return Widget::create(); }, nullptr}},
      {"Panel",
       {[] { return Panel::create(); },
        [](Widget* w, const Json& o, int, Context&) { readPanel(static_cast<Panel*>(w), o); }}},
      {"Button",
       {[] { return Button::create(); },
        [](Widget* w, const Json& o, int, Context&) { readButton(static_cast<Button*>(w), o); }}},
      {"ImageView",
       {[] { return ImageView::create(); },
        [](Widget* w, const Json& o, int, Context&) {
          readImageView(static_cast<ImageView*>(w), o);
        }}},
      {"Text",
       {[] { return Text::create(); },
        [](Widget* w, const Json& o, int, Context&) { readText(static_cast<Text*>(w), o); }}},
      {"TextAtlas",
       {[] { return TextAtlas::create(); },
        [](Widget* w, const Json& o, int, Context&) {
          readTextAtlas(static_cast<TextAtlas*>(w), o);
        }}},
      {"BitmapText",
       {[] { return BitmapText::create(); },
        [](Widget* w, const Json& o, int, Context&) {
          readBitmapText(static_cast<BitmapText*>(w), o);
        }}},
      {"TextField",
       {[] { return TextField::create(); },
        [](Widget* w, const Json& o, int, Context&) {
          readTextField(static_cast<TextField*>(w), o);
        }}},
      {"ScrollView",
       {[] { return ScrollView::create(); },
        [](Widget* w, const Json& o, int, Context&) {
          readScroll(static_cast<ScrollView*>(w), o);
        }}},
      {"ListView",
       {[] { return ListView::create(); },
        [](Widget* w, const Json& o, int depth, Context& ctx) {
          readList(static_cast<ListView*>(w), o, depth, ctx);
        }}},
      {"PageView",
       {[] { return PageView::create(); },
        [](Widget* w, const Json& o, int, Context&) { readPanel(static_cast<Panel*>(w), o); }}},
      {"CheckBox",
       {[] { return CheckBox::create(); },
        [](Widget* w, const Json& o, int, Context&) {
          readCheckBox(static_cast<CheckBox*>(w), o);
        }}},
      {"Slider",
       {[] { return Slider::create(); },
        [](Widget* w, const Json& o, int, Context&) { readSlider(static_cast<Slider*>(w), o); }}},
      {"LoadingBar",
       {[] { return LoadingBar::create(); },
        [](Widget* w, const Json& o, int, Context&) {
          readLoadingBar(static_cast<LoadingBar*>(w), o);
        }}},
  };
  return table;
}

// Runs after the type's own reader, so its values land on top of what that reader set.
void readCommon(Widget* w, const Json& o) {
  std::string name;
  if (readString(o, "name", name)) w->setName(name);
  int n = 0;
  if (readInt(o, "tag", -2147483647, 2147483647, n)) w->setTag(n);
  float a = 0, b = 0;
  if (readPair(o, "anchor", a, b)) w->setAnchor({a, b});
  // An explicit size follows the texture loads, which may already have sized the widget to its
  // picture.
  if (readPair(o, "size", a, b)) w->setSize({std::max(0.0f, a), std::max(0.0f, b)});
  if (readPair(o, "position", a, b)) w->setPosition({a, b});
  // Accepts [2, 1] for separate axes or a single 1.5 for both; the pair is tried first.
  if (readPair(o, "scale", a, b))
    w->setScale(a, b);
  else if (readNumber(o, "scale", a))
    w->setScale(a);
  if (readNumber(o, "rotation", a)) w->setRotation(a);
  bool on = false;
  if (readBool(o, "visible", on)) w->setVisible(on);
  // The z order must be known before the widget is attached, as addChildren passes it on.
  if (readInt(o, "z", -100000, 100000, n)) w->setZOrder(n);
  if (readInt(o, "opacity", 0, 255, n)) w->setOpacity(static_cast<std::uint8_t>(n));
  Color4 c;
  if (readColor(o, "color", c)) w->setColor(c.rgb());
  if (readBool(o, "touchEnabled", on)) w->setTouchEnabled(on);
  if (readBool(o, "enabled", on)) w->setEnabled(on);
  if (readBool(o, "bright", on)) w->setBright(on);
  if (readBool(o, "swallowTouches", on)) w->setSwallowTouches(on);
}

void addChildren(Widget* w, const Json& o, int depth, Context& ctx) {
  const Json* children = member(o, "children");
  if (!children || !children->IsArray()) return;
  for (const Json& c : children->GetArray()) {
    Widget* child = readWidget(c, depth + 1, ctx);
    // A child that is not an object, lies too deep or cannot be made is skipped, and its siblings
    // are still read.
    if (!child) continue;
    // ListView is tested before ScrollView because it is one too and would otherwise be caught by
    // that branch. List items and pages are added in document order, without a z order; the other
    // two branches pass it.
    if (auto* list = dynamic_cast<ListView*>(w))
      list->pushBackCustomItem(child);
    else if (auto* pages = dynamic_cast<PageView*>(w))
      pages->addPage(child);
    else if (auto* scroll = dynamic_cast<ScrollView*>(w))
      scroll->addScrolledChild(child, child->zOrder());
    else
      w->addChild(child, child->zOrder());
  }
}

// The order matters: own fields, common fields, inner size, children, then the list's default
// items. Returns null for a value that is not an object, for one nested too deep and when creation
// fails.
Widget* readWidget(const Json& o, int depth, Context& ctx) {
  if (!o.IsObject()) return nullptr;
  // Parsing is iterative but this walk is recursive, so the limit bounds the call stack. The root
  // has depth 0, and a widget at exactly kMaxDepth is still built.
  if (depth > LayoutReader::kMaxDepth) {
    if (!ctx.cut) uiLog("layout " + ctx.source + ": nested too deep, the rest is left out");
    ctx.cut = true;
    return nullptr;
  }
  std::string type = "Widget";
  readString(o, "type", type);
  auto it = kinds().find(type);
  // An unknown type becomes a plain Widget, so its common fields and children survive. Only the
  // first such type in a document is logged, even if later ones differ.
  if (it == kinds().end()) {
    if (!ctx.unknownLogged) uiLog("layout " + ctx.source + ": unknown widget type " + type);
    ctx.unknownLogged = true;
    it = kinds().find("Widget");
  }
  Widget* w = it->second.make();
  if (!w) return nullptr;
  if (it->second.read) it->second.read(w, o, depth, ctx);
  readCommon(w, o);
  // Lists are left out, so "innerSize" in a list is ignored. The widget's own size has been set by
  // readCommon at this point.
  if (auto* scroll = dynamic_cast<ScrollView*>(w); scroll && !dynamic_cast<ListView*>(w)) {
    float iw = 0, ih = 0;
    if (readPair(o, "innerSize", iw, ih)) scroll->setInnerContainerSize({iw, ih});
  }
  addChildren(w, o, depth, ctx);
  // Default items come after the children from the file. The refresh and the jump to the top wait
  // until the items are in, so both work on the full list.
  if (auto* list = dynamic_cast<ListView*>(w)) {
    int extra = 0;
    if (readInt(o, "defaultItems", 0, LayoutReader::kMostDefaultItems, extra))
      for (int i = 0; i < extra; ++i) list->pushBackDefaultItem();
    list->refreshView();
    list->jumpToTop();
  }
  return w;
}

}  // namespace

Widget* LayoutReader::readFile(const std::string& file) {
  std::string text;
  // An empty name short-circuits, so the file service is not asked for it. Both cases are reported
  // under a key made from the file name.
  if (file.empty() || !FileUtils::instance()->readText(file, text)) {
    uiLogOnce("layout:" + file, "layout file missing: " + file);
    return nullptr;
  }
  return readText(text, file);
}

Widget* LayoutReader::readText(const std::string& json, const std::string& source) {
  rapidjson::Document doc;
  std::string error;
  if (!parseJsonText(json, doc, error)) {
    // `error` begins with "offset", so the line reads "unreadable at offset 12: ...".
    uiLog("layout " + source + " unreadable at " + error);
    return nullptr;
  }
  if (!doc.IsObject()) {
    uiLog("layout " + source + " is not a widget object");
    return nullptr;
  }
  Context ctx;
  ctx.source = source;
  // The document is destroyed on return. Widgets must not keep pointers into it, which is why the
  // readers pass strings on as std::string.
  return readWidget(doc, 0, ctx);
}

// Returns the first match in depth-first order, testing the root before its descendants; with
// duplicate names, later ones are not reached. The tree is taken as const but the result is
// mutable. A null root and a failed search are both logged.
Widget* findWidget(const Node* root, const std::string& name) {
  if (!root) {
    uiLog("widget " + name + " looked up in nothing");
    return nullptr;
  }
  if (auto* self = dynamic_cast<const Widget*>(root); self && self->name() == name)
    return const_cast<Widget*>(self);
  // Depth-first, children in order, widgets only.
  std::vector<const Node*> stack(root->children().rbegin(), root->children().rend());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    // A node that has the name but is not a widget does not end the search; its children are still
    // visited.
    if (n->name() == name)
      if (auto* w = dynamic_cast<const Widget*>(n)) return const_cast<Widget*>(w);
    // Pushed in reverse so that the first child is popped first. For children A (holding A1) and
    // B, the stack starts as B, A; popping A pushes A1, and the visits run A, A1, B.
    stack.insert(stack.end(), n->children().rbegin(), n->children().rend());
  }
  uiLogOnce("widget:" + name, "widget not found: " + name);
  return nullptr;
}

// Same walk and same first-match rule as findWidget, but silent: a null root or a missing tag just
// gives null, so callers can use it to probe.
Widget* findWidgetByTag(const Node* root, int tag) {
  if (!root) return nullptr;
  if (auto* self = dynamic_cast<const Widget*>(root); self && self->tag() == tag)
    return const_cast<Widget*>(self);
  // An explicit stack instead of recursion, so a deep tree costs heap memory, not call stack.
  std::vector<const Node*> stack(root->children().rbegin(), root->children().rend());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if (n->tag() == tag)
      if (auto* w = dynamic_cast<const Widget*>(n)) return const_cast<Widget*>(w);
    stack.insert(stack.end(), n->children().rbegin(), n->children().rend());
  }
  return nullptr;
}

}  // namespace engine::ui
