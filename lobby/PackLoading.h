#pragma once
// The pack download's page, as the log-on scene and a lobby desk show it: the layout of
// "loadAnimation_1_Export_json" with its picture "Image_2" and its bar "Slider_loading"
// (the Talvor edition moves the picture 40 points left and the bar under it).
namespace engine::ui {
class Widget;
}  // namespace engine::ui

// The page (not yet added; null when its layout cannot be read) and, through bar, its bar.
engine::ui::Widget* MakePackLoading(engine::ui::Widget** bar = nullptr);
