#include "app/OfflineTable.h"

#include <map>
#include <set>

#include "app/Screenshot.h"
#include "common/session/SessionCore.h"
#include "common/session/SessionHall.h"
#include "common/session/SessionPlayer.h"
#include "common/session/SessionRoom.h"
#include "common/text/StringUtils.h"
#include "game/framework/GameHall.h"
#include "game/offline/scene/OfflineBot.h"
#include "game/offline/scene/GameSceneTutorial.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/TableImage.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/render/Renderer.h"

namespace app {

namespace {

constexpr int kOfflineRoomId = -2000;
constexpr int kBieLiuOptions = 0x10;

// These answers have to agree with OfflineHall, which gives the same user id 1, table 0 and chair
// 0.
struct OfflinePlayer : SessionPlayer {
    int getUserId() override { return 1; }
    int getUserType() override { return 0; }
    int getStatus() override { return 0; }
    int getTableNo() override { return 0; }
    int getChairNo() override { return 0; }
    int getNickSex() override { return 0; }
    int getPortrait() override { return 0; }
    int getNetSpeed() override { return 0; }
    int getClothingId() override { return 0; }
    int getDeposit() override { return 0; }
    int getPlayerLevel() override { return 0; }
    int getScore() override { return 0; }
    int getBreakOff() override { return 0; }
    int getWin() override { return 0; }
    int getLoss() override { return 0; }
    int getStandOff() override { return 0; }
    int getBout() override { return 0; }
    int getTimeCost() override { return 0; }
    std::string getUserName() override { return "me"; }
    std::string getNickName() override { return "me"; }
};

struct OfflineRoom : SessionRoom {
    int options = 0;
    int getRoomId() override { return kOfflineRoomId; }
    int getOptions() override { return options; }
    int getConfigs() override { return 0; }
    int getGameOptions() override { return 0; }
    int getGameParam() override { return 0; }
    int getGameData() override { return 0; }
    int getAreaId() override { return kOfflineRoomId; }
    int getMinDeposit() override { return 0; }
    int getMaxDeposit() override { return 0; }
    std::string getRoomName() override { return "offline"; }
    std::string getExeName() override { return ""; }
};

// The hall of a host without one: the offline room is current, the user sits at chair 0, and
// the way back to the lobby or the login ends the run.
struct OfflineHall : SessionCore, SessionHall, GameHall {
    // The room's options are set before the install() calls publish the object, so a reader finds
    // the right rules from the start. The interfaces receive this raw pointer, so the object must
    // outlive their use.
    explicit OfflineHall(int options) {
        room.options = options;
        SessionCore::install(this);
        SessionHall::install(this);
        GameHall::install(this);
    }
    int getUserId() override { return 1; }
    int getNickSex() override { return 0; }
    int getTableNo() override { return 0; }
    int getChairNo() override { return 0; }
    // The seat is fixed: both setters are ignored, and getTableNo() and getChairNo() keep
    // answering 0.
    void setTableNo(int) override {}
    void setChairNo(int) override {}
    int getRoomTokenID() override { return 0; }
    std::string getLastPwd() override { return ""; }
    SessionPlayer* getCurPlayer() override { return &player; }
    SessionRoom* getCurrentRoom() override { return &room; }
    std::string getGameIp() override { return ""; }
    std::string getGamePort() override { return ""; }
    void updateMemberInfo() override {}
    void getFinished() override {}
    bool needCheckBuildNO() override { return false; }
    void cleanupDownloadPath() override {}
    void startLoginSceneWithVersion(const _tagINTERNAL_VERSION&) override { end(); }
    void clearFlags(unsigned) override {}
    void startRoomScene() override { end(); }
    void startLoginScene() override { end(); }
    void startChargeScene() override {}  // no store offline
    static void end() { engine::Director::shared().end(); }

    OfflinePlayer player;
    OfflineRoom room;
};

// Each frame: the bot's step and, the first time a stage shows, its screenshot.
class BotDriver : public engine::Node {
public:
    static constexpr int kSetTableFrames = 30;
    BotDriver(SinglePlayerGame* game, const OfflineTableOptions& options)
        : game_(game), bot_(game), options_(options) {}
    void update(float) override {
        shootStages();
        // The set table stays a moment before the bot starts.
        if (options_.bot && frames_ > kSetTableFrames) bot_.step();
    }

private:
    void shootStages() {
        if (options_.screenshots.empty()) return;
        using G = SinglePlayerGame;
        const unsigned status = game_->GetGameStartInfoEx()->status;
        // A missing child counts as not shown, so tags can be asked for before their nodes exist.
        auto shown = [this](int tag) {
            engine::Node* node = game_->getChildByTag(tag);
            return node && node->isVisible();
        };
        bool passMark = false;
        // The pass mark tags run on from kPassMarkTag0, one per chair; a visible mark at any chair
        // is enough.
        for (int chair = 0; chair < SK_CHAIRS; ++chair) passMark |= shown(G::kPassMarkTag0 + chair);
        ++frames_;
        if (shown(G::kStartLayerTag) && frames_ == kSetTableFrames) shoot("table");
        // dealFrame_ keeps up with frames_ until the dealt bit is set, then stays at the last
        // frame before the deal. With the bit first seen at frame 50 it stays 49, and the picture
        // comes at frame 140, where 140 - 49 = 91 first exceeds 90.
        if ((status & SK_STATUS_DEALT) && frames_ - dealFrame_ > 90) shoot("deal");
        if (!(status & SK_STATUS_DEALT)) dealFrame_ = frames_;
        if (status & SK_STATUS_BUY3) shootLater("buy3", 60);
        if (shown(G::kCallMenuTag)) shoot("call");
        if (shown(G::kWaitDengJiTag)) shootLater("waiting", 20);
        if (shown(G::kDengJiFigureTag)) shootLater("dengji", 30);
        // Both menus share one stage name, so only the first to appear gets a picture.
        if (shown(G::kGeMingMenuTag) || shown(G::kBaoMenuTag)) shoot("geming");
        // This block calls menu callbacks, so done_ is checked here as well as in shoot():
        // otherwise the callbacks would run again on every matching frame. Each picture is written
        // before the next callback changes the screen.
        if ((status & SK_STATUS_THROW) && passMark && game_->isWaitingForPlayer() &&
            !done_.count("play")) {
            shoot("play");
            game_->menuTrusteeshipCallback(nullptr);  // hidden offline: shown here for a look
            shoot("trusteeship");
            game_->menuTrusteeshipCallback(nullptr);
            game_->menuQuitCallback(nullptr);
            shoot("exit");
            game_->menuContinueButtonCallback(nullptr);
        }
        if (game_->getChildByTag(G::kResultTag)) shoot("result");
    }
    // Counts the frames on which the stage was seen, in total and not in a row. With after = 20
    // the picture comes on the 21st such frame.
    void shootLater(const char* stage, int after) {
        if (++waited_[stage] > after) shoot(stage);
    }
    // The stage is marked before the file is written, so it gets one attempt whether or not the
    // write succeeds.
    void shoot(const std::string& stage) {
        if (!done_.insert(stage).second) return;
        writeRunningScreenshot(options_.screenshots, "offline_" + stage);
    }

    // Not owned: the game and this driver are children of the same scene.
    SinglePlayerGame* game_;
    OfflineBot bot_;
    OfflineTableOptions options_;
    std::set<std::string> done_;
    std::map<std::string, int> waited_;
    int frames_ = 0;
    int dealFrame_ = 0;
};

}  // namespace

// Looks for --offline first, so that --screenshots is recognised on either side of it. From "quib
// --screenshots out --offline biesan --headless" it leaves "quib --headless" with argc 2. When a
// flag is repeated, the last value wins.
bool OfflineTable::takeOptions(int& argc, char** argv, OfflineTableOptions* options,
                               std::string* error) {
    // Without --offline, --screenshots is the hall's (HallScreenshots.h).
    bool offline = false;
    for (int i = 1; i < argc; ++i) offline |= std::string(argv[i]) == "--offline";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool takesValue = flag == "--offline" || (offline && flag == "--screenshots");
        if (flag == "--bot") {
            options->bot = true;
        } else if (takesValue) {
            // The comma operator sets the message first and then returns false. The next word is
            // taken as the value whatever it is: "--offline --bot" makes the variant "--bot",
            // which the check after the loop refuses.
            if (i + 1 >= argc) return *error = flag + " needs a value", false;
            (flag == "--offline" ? options->variant : options->screenshots) = argv[++i];
        } else {
            // kept never runs ahead of i, so the line can be packed in place without overwriting
            // words still to be read.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (!options->variant.empty() && options->variant != "biesan" && options->variant != "bieliu") {
        return *error = "--offline takes biesan or bieliu, not " + options->variant, false;
    }
    if (options->variant.empty() && options->bot) return *error = "--bot needs --offline", false;
    return true;
}

void OfflineTable::installHall(int roomOptions) {
    // Made by the first call only; the options of a later call do not reach the room. It is never
    // deleted, because the interfaces keep pointing to it.
    static OfflineHall* hall = new OfflineHall(roomOptions);
    (void)hall;
    StringUtils::sharedStringUtils()->loadString(StringUtils::kHallStrings);
    StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
    render::Renderer::install();  // the grey copies of the disabled buttons are drawn now
    GameSceneTutorial::registerWithOfflineTable();
}

engine::Scene* OfflineTable::scene(const OfflineTableOptions& options) {
    installHall(options.variant == "bieliu" ? kBieLiuOptions : 0);
    engine::Scene* scene = SinglePlayerGame::scene();
    // The cast is unchecked and relies on the game being the scene's first child; a node placed
    // before it would be taken for the game. A scene without children gives null, and then no
    // driver is added.
    auto* game = static_cast<SinglePlayerGame*>(scene->getChildren().empty()
                                                     ? nullptr
                                                     : scene->getChildren().front());
    if (game && (options.bot || !options.screenshots.empty())) {
        auto* driver = new BotDriver(game, options);
        // Gives up the reference from new; the scene holds the driver once it is added.
        driver->autorelease();
        scene->addChild(driver);
        driver->scheduleUpdate();
    }
    return scene;
}

}  // namespace app
