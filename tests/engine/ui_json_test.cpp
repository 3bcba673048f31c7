// JSON text in and out: the writer gives compact text the parser reads back, and a parse
// failure says where.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ui/JsonText.h"

namespace {

TEST(JsonText, WritesCompactTextThatParsesBack) {
  rapidjson::Document doc;
  doc.SetObject();
  auto& alloc = doc.GetAllocator();
  doc.AddMember("userID", rapidjson::Value(4294967295u), alloc);
  rapidjson::Value names(rapidjson::kArrayType);
  names.PushBack(rapidjson::Value("高手場", alloc), alloc);
  names.PushBack(rapidjson::Value("say \"hi\"\n", alloc), alloc);
  doc.AddMember("GameName", names, alloc);
  // Long enough that the writer's stack grows more than once.
  std::string padding(5000, 'x');
  doc.AddMember("pad", rapidjson::Value(padding.c_str(), alloc), alloc);

  const std::string text = engine::writeJsonText(doc);
  const std::string start = "{\"userID\":4294967295,\"GameName\":[\"高手場\",\"say \\\"hi\\\"\\n\"],";
  EXPECT_EQ(text.substr(0, start.size()), start);
  EXPECT_EQ(text.find('\n'), std::string::npos);

  rapidjson::Document back;
  std::string error;
  ASSERT_TRUE(engine::parseJsonText(text, back, error)) << error;
  EXPECT_EQ(back["userID"].GetUint(), 4294967295u);
  EXPECT_EQ(std::string(back["GameName"][1].GetString()), "say \"hi\"\n");
  EXPECT_EQ(back["pad"].GetStringLength(), 5000u);
}

TEST(JsonText, WritesTheUserIdBodyExactly) {
  rapidjson::Document doc;
  doc.SetObject();
  doc.AddMember("userID", rapidjson::Value(10001u), doc.GetAllocator());
  EXPECT_EQ(engine::writeJsonText(doc), "{\"userID\":10001}");
}

TEST(JsonText, AParseFailureGivesItsOffset) {
  rapidjson::Document doc;
  std::string error;
  EXPECT_FALSE(engine::parseJsonText("{\"exp\" 950}", doc, error));
  EXPECT_EQ(error.rfind("offset 7: ", 0), 0u) << error;
}

}  // namespace
