#pragma once
// Picture files of the chat screens' sizes in a scratch folder put first on the search
// paths: the engine reads sizes from PNG headers, so the panels lay out as on a device
// (a missing picture would be a 64 x 64 placeholder) and the screen pictures draw a named
// box of each size.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/services/FileUtils.h"

namespace chattest {

inline std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}
inline const std::string kHan = "\xE4\xB8\xAD";  // one CJK character, three bytes

inline std::string PngHeader(uint32_t w, uint32_t h) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
  png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
  return png;
}

inline void PutChatArt(const std::string& folder) {
  const struct {
    const char* file;
    uint32_t w, h;
  } art[] = {
      {"Normal/NewChat/new_chat_chatrecord.png", 1920, 540}, {"Normal/NewChat/new_chat_bar.png", 1920, 160},
      {"Normal/NewChat/new_chat_input.png", 1304, 94},       {"Normal/NewChat/new_chat_send_normal.png", 200, 90},
      {"Normal/NewChat/new_chat_send_hover.png", 200, 90},   {"Normal/NewChat/new_chat_send_disable.png", 200, 90},
      {"Normal/NewChat/new_chat_emotion_normal.png", 90, 90}, {"Normal/NewChat/new_chat_emotion_hover.png", 90, 90},
      {"Normal/NewChat/new_chat_emotion_disable.png", 90, 90}, {"Normal/NewChat/new_chat_close_normal.png", 90, 90},
      {"Normal/NewChat/new_chat_close_hover.png", 90, 90},   {"Normal/NewChat/new_chat_bac_emotion.png", 880, 220},
      {"Normal/NewChat/new_chat_newmsg.png", 470, 100},      {"Normal/LobbyLayer/Image_Marquee.png", 1600, 80},
  };
  for (const auto& a : art) {
    const std::filesystem::path path = std::filesystem::path(folder) / a.file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << PngHeader(a.w, a.h);
  }
  for (int face = 1; face <= 20; ++face) {
    const std::filesystem::path path =
        std::filesystem::path(folder) / ("Common/ChatFaceLayer/ChatFace" + std::to_string(face) + ".png");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << PngHeader(64, 64);
  }
  engine::FileUtils::instance()->insertSearchPathFirst(folder);
}

}  // namespace chattest
