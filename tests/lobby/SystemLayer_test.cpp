// The settings panel and its referrer box: the switches act at once on the audio engine
// and the stored settings, the volumes are stored when the panel goes, the version and
// player lines, the log-out and referrer entries in the lobby and at a table, and the
// referrer request over the plaza role.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lib/LobbyRoot.h"
#include "lobby/LobbyScene.h"
#include "lobby/SpreaderLayer.h"
#include "lobby/SystemLayer.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "tests/lobby/PlazaDialogFixture.h"
#include "tests/support/AppFixture.h"
#include "ui/DialogRegistry.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"
#include "ui/OwnerClosed.h"
#include "ui/Sound.h"

namespace {

using lobbytest::U32At;
using testsupport::tap;

// Whether the panel is in the lobby or at a table depends on LobbyScene::m_pLobbyScene: tests for
// the lobby call EnterLobby() first, and the others leave the pointer null.
class SystemLayerTest : public lobbytest::PlazaDialogTest {
 protected:
  void SetUp() override {
    PlazaDialogTest::SetUp();
    // The audio engine is one instance for the whole process, so a tune or volume of the test
    // before would otherwise still be there.
    engine::AudioEngine::instance()->reset();
    Logon();
  }
  void TearDown() override {
    // The utility object outlives the test, so its type is put back for the tests that follow.
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
    PlazaDialogTest::TearDown();
  }
  // A lobby on the stage: the panel is opened from the lobby, not from a table.
  void EnterLobby() {
    scene = LobbyScene::createScene(0, false);
    runScene(scene);
    ASSERT_NE(LobbyScene::m_pLobbyScene.load(), nullptr);
  }
  SystemLayer* Open() {
    SystemLayer* panel = SystemLayer::create(1.0f);
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    scene->addChild(panel, 50);
    // Waits out the opening animation, so that taps and pictures meet the panel in its final
    // place.
    clock.advance(ui::Dialog::kPopSeconds);
    return panel;
  }
  engine::ui::Widget* W(SystemLayer* panel, const char* name) { return panel->widget(name); }
  // A widget without a text gives "(none)", which keeps it apart from one whose text is empty.
  std::string Text(SystemLayer* panel, const char* name) {
    return testsupport::textOf(panel->widget(name)).value_or("(none)");
  }
  // The look of a switch: its first button's picture.
  std::string Look(SystemLayer* panel, const char* button) { return testsupport::imageOf(panel->widget(button)); }
  static std::string Res(const char* key) { return LobbyRes::getInstance()[key]; }
  engine::UserDefault* Defaults() { return engine::UserDefault::instance(); }
  engine::AudioEngine* Audio() { return engine::AudioEngine::instance(); }
  // Shows the referrer button the shipped panel hides, and opens the box.
  SpreaderLayer* OpenReferrer(SystemLayer* panel) {
    W(panel, "btn_Spreader")->setVisible(true);
    EXPECT_TRUE(tap(W(panel, "btn_Spreader")));
    clock.advance(0.5f);
    return panel->spreader();
  }
};

TEST_F(SystemLayerTest, ShowsThePlayerTheVersionAndTheTexts) {
  EnterLobby();
  SystemLayer* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Text(panel, "tex_NickName"), "Nick");
  EXPECT_EQ(Text(panel, "txt_UID"), std::to_string(kGameID));
  EXPECT_EQ(Text(panel, "txt_Account"), "player");
  // Texts in angle brackets are the language keys themselves, so these checks show which key each
  // label uses, whatever the wording in the language file.
  EXPECT_EQ(Text(panel, "Label_Account"), "<userAcc>");
  EXPECT_EQ(Text(panel, "Label_Version"), "<Version>");
  EXPECT_EQ(Text(panel, "Label_Spreader"), "<Presenter>");
  EXPECT_EQ(Text(panel, "IsLastVersion"), "<new_vesion_1>") << "no newer version known";
  EXPECT_EQ(W(panel, "btn_close")->tag(), SystemLayer::kCloseTag);
  EXPECT_TRUE(W(panel, "btn_logout")->isVisible()) << "in the lobby";
  EXPECT_NE(testsupport::findPath(panel, "Image_face/face_clip/img_face"), nullptr);
}

// The four cases of the switches and the referrer row, and what closing stores.
TEST_F(SystemLayerTest, TheSwitchesActAtOnceAndTheVolumesAreStoredOnClose) {
  struct Case {
    const char* name;
    bool inLobby;
    bool music, sound;   // stored at opening
    LONG referrer;
  };
  const Case cases[] = {
      {"music on, in the lobby", true, true, true, 0},
      {"sound off at opening", true, true, false, 0},
      {"inside a game, music off", false, false, true, 0},
      {"a player with a referrer", true, true, true, 4321},
  };
  const std::string lobbyTune = Sound::getInstance()->getMusic(MUSIC_LOBBY);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the audio engine and the stored settings, so each one starts by setting all
    // of its own state.
    Audio()->reset();
    Defaults()->setBoolForKey("Music", c.music);
    Defaults()->setBoolForKey("Sound", c.sound);
    SetUser([&](tagGlobalUserInfo& info) { info.UserData.lDescribe30 = c.referrer; });
    if (c.inLobby) {
      EnterLobby();
    } else {
      // A bare scene replaces the lobby of the case before. After a frame the old lobby is gone
      // and the pointer is null, which the panel takes as being inside a game.
      scene = engine::Scene::create();
      runScene(scene);
      clock.frame();
      ASSERT_EQ(LobbyScene::m_pLobbyScene.load(), nullptr);
    }
    // The tune has to be playing before the panel opens, so that the first tap has something to
    // stop.
    if (c.music) Sound::getInstance()->playBgMusic(MUSIC_LOBBY);
    SystemLayer* panel = Open();
    ASSERT_NE(panel, nullptr);

    EXPECT_EQ(W(panel, "btn_logout")->isVisible(), c.inLobby);
    EXPECT_FALSE(W(panel, "btn_Spreader")->isVisible()) << "hidden in every edition";
    EXPECT_EQ(W(panel, "Label_Spreader")->isVisible(), c.referrer != 0);
    EXPECT_EQ(W(panel, "txt_Spreader")->isVisible(), c.referrer != 0);
    if (c.referrer) {
      EXPECT_EQ(Text(panel, "txt_Spreader"), std::to_string(c.referrer));
    }

    // The picture keys do not follow the switch they are used on. For the first button of either
    // switch, "btn_SoundA" is the look of on and "btn_MusicA" the look of off; "btn_SoundB" and
    // "btn_MusicB" do the same for the second button.
    EXPECT_EQ(Look(panel, "btn_MusicA"), Res(c.music ? "btn_SoundA" : "btn_MusicA"));
    EXPECT_EQ(Look(panel, "btn_SoundB"), Res(c.sound ? "btn_SoundB" : "btn_MusicB"));

    // Music: each tap flips the stored switch first, then the tune.
    ASSERT_TRUE(tap(W(panel, "btn_MusicB")));
    // Both halves of the switch flip the setting: the tap on the second half turns it over, and
    // the one on the first half below turns it back.
    EXPECT_EQ(Defaults()->getBoolForKey("Music", true), !c.music);
    EXPECT_EQ(Audio()->isBackgroundMusicPlaying(), !c.music);
    if (!c.music) {
      EXPECT_EQ(Audio()->backgroundMusicFile(), lobbyTune);
    }
    EXPECT_EQ(Look(panel, "btn_MusicA"), Res(c.music ? "btn_MusicA" : "btn_SoundA"));
    ASSERT_TRUE(tap(W(panel, "btn_MusicA")));
    EXPECT_EQ(Defaults()->getBoolForKey("Music", true), c.music);
    EXPECT_EQ(Audio()->isBackgroundMusicPlaying(), c.music);
    // This holds for music off as well: the engine still names the last tune after it has stopped.
    EXPECT_EQ(Audio()->backgroundMusicFile(), lobbyTune);

    // Sound: 0.5 on, 0 off, on the engine at once; "MusicEffect" is not the panel's.
    ASSERT_TRUE(tap(W(panel, "btn_SoundA")));
    // The sound switch is tapped once only, so it stays opposite to its state at opening, and
    // closing has to store that: 0 when it began on, 0.5 when it began off.
    EXPECT_EQ(Defaults()->getBoolForKey("Sound", true), !c.sound);
    EXPECT_FLOAT_EQ(Audio()->effectsVolume(), c.sound ? 0.0f : 0.5f);
    EXPECT_EQ(Look(panel, "btn_SoundA"), Res(c.sound ? "btn_MusicA" : "btn_SoundA"));
    // Set on the engine behind the panel's back: the 0.25 found after closing proves that the
    // panel stores the engine's volume at that moment, not one remembered from its opening.
    Audio()->setBackgroundMusicVolume(0.25f);

    panel->close();
    clock.frame();
    clock.frame();
    // -1 is no possible volume, so a key that was not written fails the check.
    EXPECT_FLOAT_EQ(Defaults()->getFloatForKey("EffectsVol", -1), c.sound ? 0.0f : 0.5f);
    EXPECT_FLOAT_EQ(Defaults()->getFloatForKey("BgMusicVol", -1), 0.25f);
    // The default comes back, so nothing has written this key.
    EXPECT_TRUE(Defaults()->getStringForKey("MusicEffect", "unset") == "unset");
  }
}

// The options bar at a table opens the panel by name and closes it through its owner.
class SettingsByNameTest : public testsupport::AppFixture {};

TEST_F(SettingsByNameTest, TheLobbyRootRegistersItAsTheSettingsAndItsOwnerClosesIt) {
  engine::Scene* scene = engine::Scene::create();
  runScene(scene);
  // The root registers the dialogs by name, so it has to be running before the registry is asked
  // for one.
  StartLobbyRoot();
  engine::Node* opened = ui::DialogRegistry::open(ui::dialogs::kSettings, scene, 900);
  ASSERT_NE(dynamic_cast<SystemLayer*>(opened), nullptr);
  std::vector<int> heard;
  // The owner knows the panel only as a node and reaches the close handler through the OwnerClosed
  // interface.
  dynamic_cast<ui::OwnerClosed*>(opened)->setCloseHandler([&](engine::Object* sender, engine::ui::TouchEvent) {
    heard.push_back(dynamic_cast<engine::Node*>(sender)->tag());
    // Removal waits for the frame below, since the handler runs while the panel's own button is
    // still handling the tap.
    opened->removeFromParentLater();
  });
  clock.advance(ui::Dialog::kPopSeconds);
  ASSERT_TRUE(tap(dynamic_cast<SystemLayer*>(opened)->widget("btn_close")));
  EXPECT_EQ(heard, std::vector<int>{SystemLayer::kCloseTag});
  clock.frame();
  EXPECT_EQ(scene->childCount(), 0u);
  StopLobbyRoot();
}

TEST_F(SystemLayerTest, AReferrerIdIsSentAsAWholeNumber) {
  EnterLobby();
  SystemLayer* panel = Open();
  SpreaderLayer* box = OpenReferrer(panel);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->idBox()->inputMode(), engine::ui::InputMode::Numeric);
  EXPECT_EQ(box->idBox()->maxLength(), 10);
  // Ten characters fill the box to its limit, and the leading zeros drop out of the number: 12 is
  // sent.
  ASSERT_TRUE(testsupport::typeInto(box->idBox(), "0000000012", true));
  ASSERT_TRUE(tap(testsupport::findPath(box, "btn_confirm")));
  auto award = Sent(3, 508);
  ASSERT_TRUE(award);
  // The player's own id comes first in the body, with the referrer's 4 bytes in.
  EXPECT_EQ(U32At(award->body, 0), kUserID);
  EXPECT_EQ(U32At(award->body, 4), 12u);
}

// "9999999999" fits the ten characters of the box but is above 4294967295, the largest 32-bit
// number. 0 is refused too, although it is a number.
TEST_F(SystemLayerTest, AnIdThatIsNotANumberOfThirtyTwoBitsShowsTheAlertAndSendsNothing) {
  EnterLobby();
  SystemLayer* panel = Open();
  for (const char* typed : {"", "abc", "9999999999", "0"}) {
    SCOPED_TRACE(typed);
    // The box stays open after a refused id, so the later rounds go on with it instead of opening
    // another.
    SpreaderLayer* box = panel->spreader() ? panel->spreader() : OpenReferrer(panel);
    ASSERT_NE(box, nullptr);
    // What the numeric keyboard would not let through, put in directly.
    box->idBox()->setText(typed);
    ASSERT_TRUE(tap(testsupport::findPath(box, "btn_confirm")));
    EXPECT_TRUE(Shows("<spreader_5>"));
    EXPECT_TRUE(NothingSent(3, 508));
    // An alert left on the screen would satisfy the next round's check without that round having
    // raised one.
    DismissAlerts();
  }
}

TEST_F(SystemLayerTest, AtATableTheConfirmSendsNothingAndShowsNothing) {
  ASSERT_EQ(LobbyScene::m_pLobbyScene.load(), nullptr);
  SystemLayer* panel = Open();
  EXPECT_FALSE(W(panel, "btn_logout")->isVisible());
  SpreaderLayer* box = OpenReferrer(panel);
  ASSERT_NE(box, nullptr);
  box->idBox()->setText("12");
  ASSERT_TRUE(tap(testsupport::findPath(box, "btn_confirm")));
  EXPECT_TRUE(NothingSent(3, 508));
  // In the lobby an empty id raises the alert, as the test above shows. At a table even that does
  // not, so the confirm button does nothing for either kind of input.
  box->idBox()->setText("");
  ASSERT_TRUE(tap(testsupport::findPath(box, "btn_confirm")));
  EXPECT_FALSE(Shows("<spreader_5>"));
}

TEST_F(SystemLayerTest, TheGrantedAwardRemovesTheBoxAndShowsTheId) {
  EnterLobby();
  SystemLayer* panel = Open();
  SpreaderLayer* box = OpenReferrer(panel);
  ASSERT_NE(box, nullptr);
  // The plaza stores the granted id before the lobby hears of it.
  SetUser([](tagGlobalUserInfo& info) { info.UserData.lDescribe30 = 12; });
  // The box was open when the id was granted, so this one call has to remove it, hide the button
  // and show the id.
  panel->updateSpreaderUI();
  clock.frame();
  EXPECT_EQ(panel->spreader(), nullptr);
  // The search through the tree adds something to the null pointer above: the pointer could be
  // cleared with the box still on the screen.
  EXPECT_EQ(testsupport::findPath(panel, "btn_confirm"), nullptr) << "the box is gone";
  EXPECT_FALSE(W(panel, "btn_Spreader")->isVisible());
  EXPECT_TRUE(W(panel, "Label_Spreader")->isVisible());
  EXPECT_EQ(Text(panel, "txt_Spreader"), "12");
}

TEST_F(SystemLayerTest, TheCloseButtonOfTheBoxRemovesIt) {
  EnterLobby();
  SystemLayer* panel = Open();
  SpreaderLayer* box = OpenReferrer(panel);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(tap(testsupport::findPath(box, "btn_close")));
  clock.frame();
  EXPECT_EQ(panel->spreader(), nullptr);
  // Opening again works only if closing has also cleared the panel's pointer to the old box.
  EXPECT_NE(OpenReferrer(panel), nullptr) << "and it opens again";
}

// A person can look at the panel and at the referrer box.
TEST_F(SystemLayerTest, KeepsPicturesOfThePanelAndTheReferrerBox) {
  // The language file comes before the panel is built, so that the pictures show real wording and
  // not keys.
  UseLanguageFile();
  EnterLobby();
  SetUser([](tagGlobalUserInfo& info) { info.UserData.lDescribe31 = 5000; });
  SystemLayer* panel = Open();
  Picture("settings.png");
  SpreaderLayer* box = OpenReferrer(panel);
  ASSERT_NE(box, nullptr);
  // The id is typed and not set directly, so the picture shows the box as a player would have
  // filled it in.
  ASSERT_TRUE(testsupport::typeInto(box->idBox(), "880002", true));
  Picture("referrer-box.png");
}

}  // namespace
