/*
 * Drives a paged screen from one number, page_: actionCallback switches on it and either loads a
 * web address into the native view or schedules the feedback screen. init builds the panel, the
 * bar and the tabs, then sets page_ and starts that page; a later tab touch changes page_ and
 * takes the same path. The web view and the feedback screen are made late, and webViewMade_ and
 * feedback_ guard against making a second one. Notices are observed from onEnter to onExit, among
 * them the one the Java side causes when its feedback activity ends.
 */
#include "Classes/hall/scenes/HelpScene.h"

#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/scenes/HelpFeedback.h"
#include "Classes/hall/scenes/ResetPwdScene.h"
#include "Classes/hall/scenes/RoomScene.h"
#include "common/session/GameData.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/RoundRectBG.h"
#include "common/ui/UnmovableTableView.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"
#include "platform/engine/WebView.h"

using engine::Size;
using engine::Vec2;
using engine::VisibleRect;

namespace {

constexpr const char* kResumeNotice = "HelpScene::resume";
constexpr const char* kGoBackNotice = "HelpScene::goBack";
// The order is the page numbering: a cell's index picks its text here and is compared with page_
// to decide whether the tab is the selected one.
constexpr const char* kTabKeys[HelpScene::kTabCount] = {"HLS_HELP_FEEDBACK", "HLS_HELP_GAMERULES",
                                                        "HLS_HELP_FAQ"};
constexpr engine::Color3B kLabelNormal{235, 210, 135};
constexpr engine::Color3B kLabelSelected{255, 187, 0};
// Taken off the width of the all_topbar2.png frame to get a cell's width. A frame 300 wide would
// give cells of 210.045.
constexpr float kCellNarrowing = 89.955f;

void pressSound() {
    AudioEngine::shareAudioEngine()->playPressEffect();
}

// An unknown frame gives an empty size, so the sheets have to be loaded before anything is
// measured with this.
Size frameSize(const char* name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
    return frame ? frame->getOriginalSize() : Size();
}

// Returns null when the frame is missing; callers test for that before adding the picture.
engine::Sprite* picture(const char* frame, Vec2 anchor, Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    return sprite;
}

// Half of the top bar: a clipping node over half the visible width holding the bar's picture
// at its top, on the side the anchor says.
engine::Node* topBarHalf(float anchorX) {
    const Size visible = engine::Director::shared().getVisibleSize();
    engine::DrawNode* stencil = engine::DrawNode::create();
    // The stencil covers the node's own area, so a bar picture wider than half the screen is cut
    // at the middle and does not run into the other half.
    stencil->drawSolidRect(Vec2(0, 0), Vec2(visible.width / 2, visible.height),
                           engine::Color4B{255, 255, 255, 255});
    engine::ClippingNode* half = engine::ClippingNode::create(stencil);
    half->setContentSize(Size(visible.width / 2, visible.height));
    half->setAnchorPoint(Vec2(anchorX, 1));
    half->setPosition(anchorX == 0 ? VisibleRect::leftTop() : VisibleRect::rightTop());
    // Positions are local to the half. With a visible width of 1280 the left picture's left edge
    // is at 0, and the right picture's right edge is at 640, the half's outer edge.
    if (engine::Sprite* base = picture("all_topbase.png", Vec2(anchorX, 1),
                                       Vec2(anchorX * visible.width / 2, visible.height)))
        half->addChild(base);
    return half;
}

}  // namespace

// If the layer cannot be built, the scene is still returned, without a child.
engine::Scene* HelpScene::scene(int page) {
    engine::Scene* scene = engine::Scene::create();
    if (HelpScene* layer = create(page)) scene->addChild(layer);
    return scene;
}

HelpScene* HelpScene::create(int page) {
    auto* layer = new HelpScene();
    return engine::finishCreate(layer, layer->init(page));
}

void HelpScene::install() {
    // The password reset screen reaches this one through a static function pointer, which is
    // filled here.
    ResetPwdScene::helpScene = &HelpScene::scene;
}

bool HelpScene::init(int page) {
    if (!BaseScene::init()) return false;
    setBackKeyEnabled(true);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // Loaded before the bar and the tabs are built, because both create pictures from frame names
    // and buildTabs measures a frame.
    frames.addSpriteFramesWithFile("base_all.plist");
    frames.addSpriteFramesWithFile("helpScene.plist");
    // The three tabs share one pair of frames and differ by their text.
    for (Cell& cell : cells_) cell = Cell{"help_topbar.png", "all_topline.png"};
    if (engine::Sprite* background = engine::Sprite::create("all_background.jpg")) {
        background->setPosition(VisibleRect::center());
        addChild(background, -1);
    }
    // The client has to exist before the first page starts, since createFeedback hands it to the
    // feedback screen.
    initFeedbackParas();
    const Size visible = engine::Director::shared().getVisibleSize();
    RoundRectBG* content = RoundRectBG::Create(Size(0.96f * visible.width, 0.8f * visible.height));
    if (!content) return false;
    // Added under its tag before setContentNormal runs, because that method finds the panel by tag
    // and uses it without a null test.
    addChild(content, 0, kContentTag);
    setContentNormal();
    buildTopBar();
    buildTabs();
    page_ = page < 0 ? 0 : page;
    // For page 0 the web view is made by this timer. For another page actionCallback makes it at
    // once, and the timer then finds webViewMade_ set and does nothing.
    scheduleOnce(&HelpScene::createWebView, 0);
    actionCallback();
    HallInterface::logEvent("event_help", nullptr);
    return true;
}

void HelpScene::buildTopBar() {
    addChild(topBarHalf(0), 1);
    addChild(topBarHalf(1), 1);
    const Size visible = engine::Director::shared().getVisibleSize();
    engine::Sprite* left = picture("all_topcorner.png", Vec2(0, 1), VisibleRect::leftTop());
    engine::Sprite* right = picture("all_topcorner.png", Vec2(1, 1), VisibleRect::rightTop());
    if (!left || !right) return;
    right->setFlipX(true);
    addChild(left, 2);
    addChild(right, 2);
    const float corner = left->getContentSize().width;
    engine::Sprite* line =
        picture("all_topline.png", Vec2(0, 1), VisibleRect::leftTop() + Vec2(corner - 1, 0));
    if (line) {
        const float width = line->getContentSize().width;
        // A picture of zero width keeps its scale, which avoids a division by zero.
        if (width > 0) line->setScaleX((visible.width - 2 * corner + 2) / width);
        addChild(line, 2, kTopLineTag);
    }
    engine::MenuItemImage* back = engine::MenuItemImage::createWithFrameNames(
        "all_back_normal.png", "all_back_select.png", "",
        engine::MenuItem::bind(this, &HelpScene::onBackClicked));
    if (!back) return;
    back->setAnchorPoint(Vec2(0, 1));
    back->setPosition(Vec2(VisibleRect::left().x + 30, VisibleRect::top().y - 5));
    engine::Menu* menu = engine::Menu::createWithArray({back});
    // The menu sits at the origin so that the back item's position, computed in screen
    // coordinates, holds unchanged.
    menu->setPosition(Vec2(0, 0));
    addChild(menu, 3, kBackMenuTag);
}

void HelpScene::buildTabs() {
    const engine::Director& director = engine::Director::shared();
    const Size tab = frameSize("all_topbar2.png");
    tabWidth_ = tab.width, tabHeight_ = tab.height;
    const float designWidth = director.getWinSize().width;
    // The frame's width in design points, widened as the strip's pictures were drawn for.
    const float width =
        1280 * director.getFrameSize().width / (designWidth * director.getFrameScale()) / 0.667f;
    tabs_ = UnmovableTableView::create(this, Size(width, tabHeight_));
    tabs_->setDirection(engine::ScrollView::Direction::Horizontal);
    tabs_->setAnchorPoint(Vec2(0, 1));
    // The strip's left edge is measured back from the right side of the screen. For a design width
    // of 1280 and tabs 300 wide the shift is 204.8 - 900, so the strip starts 695.2 points left of
    // that side.
    tabs_->setPosition(VisibleRect::rightTop() +
                       Vec2(0.16f * designWidth - 3 * tabWidth_, -tabHeight_));
    tabs_->setDelegate(this);
    addChild(tabs_, 3);
    // Cells are requested through the data source methods, which use tabWidth_ and tabHeight_, so
    // both are set before this.
    tabs_->reloadData();
}

void HelpScene::initFeedbackParas() {
    client_ = FeedbackProxy::createFeedbackClient(nullptr);
    client_->setClientParas(FeedbackClientParaGettor::initFeedbackParas(GameData::sharedGameData()));
    // Written after the general parameters have been handed over, to add the name of the screen to
    // them.
    client_->paras()["curLayer"] = "helpScene";
}

// The pointers are tested because init can fail before they are filled, and the web view and
// feedback screen may not have been made. The release matches the retain in createWebView.
HelpScene::~HelpScene() {
    if (client_) client_->autoreleaseSelf();
    if (feedback_) feedback_->removeFromParent();
    if (webView_) webView_->release();
}

// Observers are added on each entry and dropped in onExit, so a notice posted while the scene is
// not on stage does not reach it.
void HelpScene::onEnter() {
    BaseScene::onEnter();
    engine::NotificationCenter& notices = engine::NotificationCenter::shared();
    notices.addObserver(this, &HelpScene::itemBack, kResumeNotice);
    notices.addObserver(this, &HelpScene::goBack, kGoBackNotice);
}

void HelpScene::onExit() {
    BaseScene::onExit();
    engine::NotificationCenter::shared().removeAllObservers(this);
}

void HelpScene::onKeyBackClicked() {
    goBack();
}

// Hides the web page before the base class deals with the error. The page shows again when
// createHelp next runs.
void HelpScene::processConnectError() {
    if (webView_ && webView_->isVisible()) webView_->setVisible(false);
    BaseScene::processConnectError();
}

// Serves the back key, the back button and the go-back notice alike; the press sound belongs to
// the button's handler alone.
void HelpScene::goBack(engine::Ref*) {
    engine::Director::shared().replaceScene(RoomScene::scene(false));
}

void HelpScene::onBackClicked(engine::Ref* sender) {
    pressSound();
    goBack(sender);
}

// Runs the current page's action again, including its sound and event, then has the cells drawn
// afresh from page_. On page 0 an existing feedback screen stays, because createFeedback returns
// when feedback_ is set.
void HelpScene::itemBack(engine::Ref*) {
    actionCallback();
    tabs_->reloadData();
}

// --- the pages ------------------------------------------------------------------------------

void HelpScene::actionCallback() {
    // A web page needs the view at once and the panel at full size, so the view is made here if
    // the timer has not fired yet, and the feedback screen goes before the address is loaded.
    if (page_ != 0) {
        if (!webViewMade_) createWebView();
        removeFeedback();
    }
    switch (page_) {
        case 0: return feedbackCallback();
        case 1: return gameRuleCallback();
        case 2: return questionCallback();
        case 3: return ucCallback();
        default: page_ = 0;
    }
}

void HelpScene::gameRuleCallback() {
    pressSound();
    HallInterface::logEvent("event_hall_help", nullptr);
    createHelp("HLS_HELP_GAMERULES_LINK");
}

void HelpScene::questionCallback() {
    HallInterface::recordHallEvent(39);
    pressSound();
    createHelp("HLS_HELP_FAQ_LINK");
}

void HelpScene::ucCallback() {
    pressSound();
    createHelp("HLS_HELP_ABOUT_LINK");
}

// The key names a string resource that holds the address. The view is shown after the load has
// been asked for; without a view nothing happens.
void HelpScene::createHelp(const char* linkKey) {
    if (!webView_) return;
    webView_->loadURL(StringUtils::getStringById(linkKey));
    webView_->setVisible(true);
}

void HelpScene::feedbackCallback() {
    HallInterface::recordHallEvent(37);
    pressSound();
    // The web view is hidden right away, while the feedback screen follows by timer.
    if (webView_) webView_->setVisible(false);
    scheduleOnce(&HelpScene::createFeedback, 0.01f);
}

// Due a moment after the feedback page was asked for: another page may have come since.
void HelpScene::createFeedback(float) {
    // Besides preventing a second screen, the feedback_ test keeps the panel from being shortened
    // twice, since the sizes below are computed from its current size.
    if (feedback_ || page_ != 0) return;
    feedback_ = FeedbackProxy::createFeedbackUI(client_, getTouchPriority());
    if (!feedback_) return;
    feedback_->setPosition(Vec2(0, 0));
    addChild(feedback_, 4);
    engine::Node* content = getChildByTag(kContentTag);
    const Size size = content->getContentSize();
    // The panel loses 15 % of its height and moves up by half of that, so with a centred anchor
    // its top edge stays put. A panel 576 high centred at 308.88 becomes 489.6 high centred at
    // 352.08, and the top remains at 596.88.
    content->setPosition(content->getPosition() + Vec2(0, 0.075f * size.height));
    content->setContentSize(Size(size.width, 0.85f * size.height));
    setBackKeyEnabled(true);
}

// Also called when no feedback screen exists; the panel is then merely given its normal size
// again.
void HelpScene::removeFeedback() {
    if (feedback_) {
        feedback_->reset();
        feedback_->removeFromParent();
        feedback_ = nullptr;
    }
    setContentNormal();
}

// Sizes come from the visible area and not from the panel's present state, so repeated calls do
// not add up. With a visible height of 720 the panel is 576 high and centred 51.12 below the
// middle.
void HelpScene::setContentNormal() {
    const Size visible = engine::Director::shared().getVisibleSize();
    engine::Node* content = getChildByTag(kContentTag);
    content->setContentSize(Size(0.96f * visible.width, 0.8f * visible.height));
    content->setPosition(VisibleRect::center() - Vec2(0, 0.071f * visible.height));
}

// The rectangle in frame pixels below the top bar, added hidden.
void HelpScene::createWebView(float) {
    if (webViewMade_) return;
    // Set before the view is built; from here on both the timer and actionCallback leave it alone,
    // and tab touches are accepted.
    webViewMade_ = true;
    const engine::Director& director = engine::Director::shared();
    const Size frame = director.getFrameSize();
    // Sizes in design points are multiplied by the frame scale, because the native view is placed
    // in frame pixels.
    const int bar = static_cast<int>(frameSize("all_topbase.png").height * director.getFrameScale());
    const int below = static_cast<int>(frame.height) - bar;
    webView_ = engine::WebView::create();
    webView_->retain();
    // The casts cut off fractions. For a frame of 1280 by 720 and a bar of 100 pixels, 620 pixels
    // lie below it, and the rectangle starts at (25, 131) and is 1228 wide.
    webView_->setRect(engine::Rect(static_cast<int>(0.02f * frame.width),
                                   static_cast<int>(bar + 0.05f * below),
                                   static_cast<int>(0.96f * frame.width),
                                   static_cast<int>(0.9f * below)));
    webView_->setVisible(false);
}

// --- the tab strip --------------------------------------------------------------------------

Size HelpScene::tableCellSizeForIndex(engine::TableView*, unsigned) {
    return Size(tabWidth_ - kCellNarrowing, tabHeight_);
}

engine::TableViewCell* HelpScene::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A reused cell already has its picture and label, so it gets just a new text; showTab then
    // sets the look in both cases.
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        if (engine::Sprite* highlight = picture(cells_[idx].normal, Vec2(0, 0), Vec2(0, 0)))
            cell->addChild(highlight, 0, kCellPictureTag);
        engine::Label* label =
            engine::Label::create(StringUtils::getStringById(kTabKeys[idx]), "Arial", 27);
        const Size size = tableCellSizeForIndex(table, idx);
        label->setPosition(Vec2(size.width / 2 + 7, size.height / 2));
        cell->addChild(label, 1, kCellLabelTag);
    } else if (auto* label = static_cast<engine::Label*>(cell->getChildByTag(kCellLabelTag))) {
        label->setString(StringUtils::getStringById(kTabKeys[idx]));
    }
    showTab(cell, static_cast<int>(idx) == page_);
    return cell;
}

void HelpScene::showTab(engine::TableViewCell* cell, bool selected) {
    // The remainder keeps the lookup within the array whatever index the cell carries at this
    // moment. As init fills the entries alike, the look is the same for each.
    const Cell& look = cells_[cell->getIdx() % kTabCount];
    if (auto* highlight = static_cast<engine::Sprite*>(cell->getChildByTag(kCellPictureTag))) {
        highlight->setDisplayFrameName(selected ? look.selected : look.normal);
        // The picture serves as the highlight, so an unselected tab shows its label alone.
        highlight->setVisible(selected);
    }
    if (auto* label = static_cast<engine::Label*>(cell->getChildByTag(kCellLabelTag)))
        label->setColor(selected ? kLabelSelected : kLabelNormal);
}

void HelpScene::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    // Touches are ignored until the web view has been made, and a touch on the current tab does
    // not restart its page.
    if (!webViewMade_) return;
    const int touched = static_cast<int>(cell->getIdx());
    if (touched == page_) return;
    // The old cell may be missing, for instance when page 3, which has no tab, is showing. It is
    // looked up before page_ changes; actionCallback comes last because it reads the new page_.
    if (engine::TableViewCell* old = table->cellAtIndex(page_)) showTab(old, false);
    page_ = touched;
    showTab(cell, true);
    scrollIntoView(cell);
    actionCallback();
}

// Scrolls the strip (animated) just enough to show a cell sticking out on either side.
void HelpScene::scrollIntoView(engine::TableViewCell* cell) {
    const float view = tabs_->getViewSize().width;
    const Vec2 offset = tabs_->getContentOffset();
    // A cell's position is relative to the strip's content, so adding the offset gives its place
    // in the view. With an offset of -100 a cell at 40 stands at -60, and the new offset -40
    // brings it to 0.
    const float left = cell->getPosition().x + offset.x;
    const float right = left + tableCellSizeForIndex(tabs_, cell->getIdx()).width;
    if (left < 0) tabs_->setContentOffset(Vec2(offset.x - left, offset.y), true);
    else if (right > view) tabs_->setContentOffset(Vec2(offset.x - (right - view), offset.y), true);
}

extern "C" {

void Java_com_qelmo_mobile_common_CommonActivity_nativeFeedBackNotify(void*, void*) {
    // Goes through the notice and holds no pointer to the screen, so the call does nothing to a
    // help screen that has been left; an entered one runs itemBack.
    engine::NotificationCenter::shared().postNotification(kResumeNotice);
}
}
