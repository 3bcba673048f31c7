#pragma once
// The forum dialog. Its own code (posts, replies, the publish form) has not landed: the
// dialog as the lobby uses it, with a record of its calls.
#include "lobby/DialogStandIn.h"
#include "net/KernelTypes.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/TextField.h"

class ForumLayer : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 38;
  static ForumLayer* create(float scale) { return engine::createAndInit<ForumLayer>(scale); }
  ForumLayer() { m_pForumLayer = this; }
  ~ForumLayer() override {
    if (m_pForumLayer == this) m_pForumLayer = nullptr;
  }
  bool init(float scale) {
    if (!initStandIn("Forum", kCloseTag, scale)) return false;
    m_pLayoutMain = part<engine::ui::Panel>("Layout_Main");
    m_pLayoutPublish = part<engine::ui::Panel>("Layout_Publish");
    m_pLayoutPublish->setVisible(false);
    m_pReply = part<engine::ui::TextField>("Edit_Reply");
    return true;
  }
  void updateForumView(bool firstPage) { record(firstPage ? "updateForumView first" : "updateForumView more"); }
  engine::ui::Widget* getLayoutMain() const { return m_pLayoutMain; }
  engine::ui::Widget* getLayoutPublish() const { return m_pLayoutPublish; }
  engine::ui::TextField* getEditBoxReply() const { return m_pReply; }
  // The post whose replies are shown.
  DWORD getParentID() const { return m_dwParentID; }
  void setParentID(DWORD id) { m_dwParentID = id; }
  const char* kindName() const override { return "ForumLayer"; }

  static inline ForumLayer* m_pForumLayer = nullptr;

 private:
  using DialogStandIn::init;
  template <class T>
  T* part(const char* name) {
    T* node = T::create();
    node->setName(name);
    addChild(node);
    return node;
  }
  engine::ui::Panel* m_pLayoutMain = nullptr;
  engine::ui::Panel* m_pLayoutPublish = nullptr;
  engine::ui::TextField* m_pReply = nullptr;
  DWORD m_dwParentID = 0;
};
