#pragma once

#include <string>

#include "Classes/hall/core/BaseScene.h"
#include "platform/engine/TableView.h"

class FeedbackClient;
class FeedbackScreen;
class UnmovableTableView;
namespace engine {
class Scene;
class WebView;
}  // namespace engine

// The help screen: in-app feedback (page 0), the game rules (1), the questions (2) and the
// about page (3, reached by no tab) behind a strip of three tabs. The web pages show in the
// native web view, made one frame after the screen; the feedback page is the feedback
// service's screen, over a shortened content panel. Leaving always goes to the lobby.
//
// Children by tag: the back menu (6), the content panel (16), the top line (1234); in each tab
// cell the highlight picture (123) and the label (124).
//
// Main thread only.
class HelpScene : public BaseScene,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
public:
    static constexpr int kBackMenuTag = 6;
    static constexpr int kContentTag = 16;
    static constexpr int kTopLineTag = 1234;
    static constexpr int kCellPictureTag = 123;
    static constexpr int kCellLabelTag = 124;
    static constexpr int kTabCount = 3;

    // A tab's two looks: its picture's frame when selected and when not.
    struct Cell {
        const char* selected;
        const char* normal;
    };

    // A new scene opened on the page (page 0 for a negative number).
    static engine::Scene* scene(int page);
    static HelpScene* create(int page);
    // Sets the entries that lead here from the other hall screens (the password reset's
    // support button).
    static void install();

    bool init(int page);
    ~HelpScene() override;
    void onEnter() override;
    void onExit() override;
    void onKeyBackClicked() override;
    void processConnectError() override;

    // --- the tab strip -------------------------------------------------------------------
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView*) override { return kTabCount; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void goBack(engine::Ref* sender = nullptr);
    void onBackClicked(engine::Ref* sender);
    // The "HelpScene::resume" observer: the page again and the strip reloaded.
    void itemBack(engine::Ref* sender = nullptr);
    void actionCallback();

    int getCurrentPage() const { return page_; }
    engine::WebView* getWebView() const { return webView_; }
    FeedbackScreen* getFeedbackScreen() const { return feedback_; }
    FeedbackClient* getFeedbackClient() const { return client_; }
    UnmovableTableView* getTabTable() const { return tabs_; }

    HelpScene() = default;  // through create()

private:
    using BaseScene::init;
    void buildTopBar();
    void buildTabs();
    void initFeedbackParas();
    void createWebView(float dt = 0);
    void feedbackCallback();
    void gameRuleCallback();
    void questionCallback();
    void ucCallback();
    void createHelp(const char* linkKey);
    void createFeedback(float dt);
    void removeFeedback();
    void setContentNormal();
    void showTab(engine::TableViewCell* cell, bool selected);
    void scrollIntoView(engine::TableViewCell* cell);

    Cell cells_[kTabCount];
    int page_ = 0;
    bool webViewMade_ = false;
    engine::WebView* webView_ = nullptr;  // retained
    UnmovableTableView* tabs_ = nullptr;
    float tabWidth_ = 0;
    float tabHeight_ = 0;
    FeedbackClient* client_ = nullptr;     // owned until autoreleaseSelf
    FeedbackScreen* feedback_ = nullptr;   // a child while page 0 shows
};

extern "C" {
// The Java side's call, on the main thread: the feedback activity is done.
void Java_com_qelmo_mobile_common_CommonActivity_nativeFeedBackNotify(void* env, void* caller);
}
