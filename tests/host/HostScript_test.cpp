/*
 * Checks the script and command-line parsers on text and argument lists alone, with no session
 * running. Each parser fills the object it is given and returns true, or returns false and leaves
 * a message in the error string. The tests compare the filled fields one by one, the exact wording
 * for a bad script line, and which value wins when the demo's defaults are merged in before
 * parsing.
 */
#include "host/HostScript.h"

#include <gtest/gtest.h>

#include "host/HostOptions.h"

namespace {

TEST(HostScript, ReadsEveryActionInFileOrder) {
  std::vector<host::ScriptStep> steps;
  std::string error;
  // The comment and the blank line give no step, so ten lines make eight steps. The type line ends
  // in a carriage return and line feed, neither of which may stay in its argument.
  ASSERT_TRUE(host::parseScript("# a comment\n\n1.5 tap Panel_14/btn_mian_login\n2 type player 01\r\n"
                                "2.5 return\n3 back\n4 tapat 960 540\n5 background\n5.5 foreground\n6 taptag 208\n",
                                steps, error))
      << error;
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_EQ(steps[0].kind, host::ScriptStep::kTap);
  EXPECT_DOUBLE_EQ(steps[0].at, 1.5);
  EXPECT_EQ(steps[0].argument, "Panel_14/btn_mian_login");
  EXPECT_EQ(steps[1].kind, host::ScriptStep::kType);
  EXPECT_EQ(steps[1].argument, "player 01");  // the rest of the line, spaces kept
  EXPECT_EQ(steps[2].kind, host::ScriptStep::kReturn);
  EXPECT_EQ(steps[3].kind, host::ScriptStep::kBack);
  EXPECT_EQ(steps[4].kind, host::ScriptStep::kTapAt);
  EXPECT_FLOAT_EQ(steps[4].x, 960);
  EXPECT_FLOAT_EQ(steps[4].y, 540);
  EXPECT_EQ(steps[5].kind, host::ScriptStep::kBackground);
  EXPECT_EQ(steps[6].kind, host::ScriptStep::kForeground);
  EXPECT_EQ(steps[7].kind, host::ScriptStep::kTapTag);
  EXPECT_EQ(steps[7].tag, 208);
}

TEST(HostScript, NamesTheBadLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"tap x\n", "line 1: a time in seconds comes first"},
      {"1 tap a\n2 jump\n", "line 2: unknown action"},
      {"1 tap\n", "line 1: tap needs a name path"},
      {"1 tapat 5\n", "line 1: tapat needs x and y"},
      {"1 taptag x\n", "line 1: taptag needs a widget tag"},
      {"-1 back\n", "line 1: a time in seconds comes first"},
  };
  for (const auto& c : cases) {
    std::vector<host::ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(host::parseScript(c.first, steps, error)) << c.first;
    EXPECT_EQ(error, c.second);
  }
}

TEST(HostOptions, ReadsTheCommandLine) {
  host::HostOptions o;
  std::string error;
  // Folders and base addresses come out with one closing slash, added where absent: /tmp/d becomes
  // /tmp/d/, while the content address, which has one, stays as it is. The script is a file and
  // gets none.
  ASSERT_TRUE(host::parseOptions({"--demo", "--server", "127.0.0.1:8200", "--content", "http://127.0.0.1:9/",
                                  "--data", "/tmp/d", "--assets", "/tmp/a", "--script", "s.txt", "--seconds", "2.5",
                                  "--frames", "30", "--size", "1080x1920", "--pictures", "/tmp/p", "--slots",
                                  "http://127.0.0.1:9/slot"},
                                 o, error))
      << error;
  EXPECT_EQ(o.logonHost, "127.0.0.1");
  EXPECT_EQ(o.logonPort, 8200);
  EXPECT_EQ(o.content, "http://127.0.0.1:9/");
  EXPECT_EQ(o.slots, "http://127.0.0.1:9/slot/");
  EXPECT_EQ(o.data, "/tmp/d/");
  EXPECT_EQ(o.assets, "/tmp/a/");
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.frames, 30u);
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.pictures, "/tmp/p/");
}

TEST(HostOptions, ExplicitOptionsWinOverTheDemosDefaults) {
  const std::vector<std::string> demo = {"--server", "127.0.0.1:4100", "--content", "http://127.0.0.1:4101/"};
  struct Case {
    std::vector<std::string> args;
    std::string host;
    uint16_t port;
    std::string content;
  };
  // An explicit option replaces just its own default, wherever it stands beside --demo: with
  // --content given, the host and port 4100 still come from the demo.
  const std::vector<Case> cases = {
      {{"--demo"}, "127.0.0.1", 4100, "http://127.0.0.1:4101/"},
      {{"--demo", "--content", "http://10.0.0.5/packs"}, "127.0.0.1", 4100, "http://10.0.0.5/packs/"},
      {{"--content", "http://10.0.0.5/", "--demo"}, "127.0.0.1", 4100, "http://10.0.0.5/"},
      {{"--server", "10.0.0.6:8200", "--demo", "--frames", "3"}, "10.0.0.6", 8200, "http://127.0.0.1:4101/"},
  };
  for (const Case& c : cases) {
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(host::parseOptions(host::withDemoDefaults(c.args, demo), o, error)) << error;
    EXPECT_EQ(o.logonHost, c.host) << c.args.size();
    EXPECT_EQ(o.logonPort, c.port) << c.args.size();
    EXPECT_EQ(o.content, c.content) << c.args.size();
  }
}

TEST(HostOptions, RefusesBadValues) {
  // Port 70000 does not fit in 16 bits, and 0 is refused as well; a size needs both sides, and
  // --data and --pictures need a value.
  const std::vector<std::vector<std::string>> cases = {
      {"--server", "nohost"}, {"--server", "h:0"}, {"--server", "h:70000"}, {"--server", ":80"},
      {"--frames", "0"},      {"--seconds", "-1"}, {"--size", "12"},        {"--data"},
      {"--what"},             {"--pictures"},
  };
  for (const auto& args : cases) {
    host::HostOptions o;
    std::string error;
    EXPECT_FALSE(host::parseOptions(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
