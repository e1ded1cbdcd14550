// The lobby end to end against the stand-in hall: from the loading scene to a quick sign-up,
// a typed login through the form, a room tapped before the login and entered after it, the
// hand-over to the table and the way back; the gate and its replay; the back key's steps.
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/core/UserData.h"
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/scenes/AreaPanels.h"
#include "Classes/hall/scenes/DropDownBox.h"
#include "Classes/hall/scenes/LoginDialogs.h"
#include "Classes/hall/scenes/RoomPanels.h"
#include "Classes/hall/scenes/SalaryDialog.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/ui/InfoDialog.h"
#include "common/ui/AudioEngine.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/BackKeyDispatcher.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/MenuItemToggle.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/TableViewCell.h"
#include "tests/Classes/hall/scenes/LobbyTestKit.h"

#include <jni.h>

#include <cstring>

// Declared here so that a test can call the native method as a plain function; the name follows
// the JNI rule of Java_, package and class, then method, and must match the definition exactly.
extern "C" void Java_com_qelmo_mobile_common_CommonActivity_setVolumeEnable(JNIEnv*, jobject,
                                                                             jboolean);

namespace lobbytest {
namespace {

class LobbyEndToEnd : public LobbyTest {
protected:
    // Gives the account store a fixed device identity and a file in this fixture's own folder, so
    // accounts saved by one test don't reach the next. The base SetUp runs first, as it resets the
    // singletons.
    void SetUp() override {
        LobbyTest::SetUp();
        UserData::setDeviceReader([this] {
            return UserData::Device{"IMEI-1", "SYS-4", "HALL-UNIQUE", accounts.path() + "common.usl"};
        });
    }
    void TearDown() override {
        // The reader captured this, so it is dropped before the fixture goes away.
        UserData::setDeviceReader({});
        LobbyTest::TearDown();
    }
    // From the start to the lobby on the stage, the hall's version accepted.
    void toLobby() {
        startHall();
        ASSERT_TRUE(pumpUntil([] { return hall()->hasFlag(HallCore::kVersionChecked); }));
        // 61 steps of 0.1 s carry the loading scene past its own waiting time, and the step(0)
        // after them puts the lobby on the stage. The room list comes from the server, so it is
        // waited for separately.
        advance(6.1f);
        engine::Director::shared().step(0);
        ASSERT_NE(lobby(), nullptr);
        ASSERT_TRUE(pumpUntil([] { return hall()->getRoomsLoaded(); }));
    }
    void toLobbyOf(peers::HallWorld world) {
        // The world is moved into the server; the caller's copy is not to be used afterwards.
        startHall(std::move(world));
        ASSERT_TRUE(pumpUntil([] { return hall()->hasFlag(HallCore::kVersionChecked); }));
        advance(6.1f);
        engine::Director::shared().step(0);
        ASSERT_NE(lobby(), nullptr);
        ASSERT_TRUE(pumpUntil([] { return hall()->getRoomsLoaded(); }));
    }
    // The card of the named room in the lobby's table view.
    static RoomPanel* card(const std::string& name) {
        auto* layer = lobby()->getChildByTag(RoomScene::kRoomsTag);
        if (!layer) return nullptr;
        for (engine::Node* child : layer->getChildren()) {
            auto* table = dynamic_cast<engine::TableView*>(child);
            if (!table) continue;
            // Walks the cells in use, so a room scrolled out of view gives null just as an unknown
            // name does.
            for (auto [index, cell] : table->getCellsUsed()) {
                auto* panel = static_cast<RoomPanel*>(cell->getChildByTag(RoomScene::kCellPanelTag));
                // The name is compared through the hall's room object and not the label, so a
                // shortened or restyled label doesn't break the search.
                IRoom* room = panel ? hall()->getRoomById(panel->getRoomId()) : nullptr;
                if (room && room->getRoomName() == name) return panel;
            }
        }
        return nullptr;
    }
    static LoginLayer* form() {
        // Null while the form is closed, which the tests use to check that it opened.
        return dynamic_cast<LoginLayer*>(lobby()->getChildByTag(RoomScene::kLoginTag));
    }
    static void type(engine::EditBox* field, const std::string& text) {
        // Emptied first, so that the field ends up with the given text whatever it held before.
        // The tap starts the editing and the return key ends it.
        field->setText("");
        tap(field);
        field->typeText(text);
        field->pressReturn();
    }
    enginetest::TempFolder accounts;
};

TEST_F(LobbyEndToEnd, WithNoAccountTheLobbySignsUpAGuestAndShowsItsAccountOnce) {
    // No account is stored in the fresh folder, so the lobby has nobody to log in and signs up a
    // guest by itself.
    toLobby();
    ASSERT_TRUE(waitForLogon());
    ASSERT_TRUE(pumpUntil([] { return lobby()->getChildByTag(RoomScene::kQuickSignUpTag); }));
    advance(0.2f);
    auto* dialog = dynamic_cast<QuickSignupResultDialog*>(lobby()->getChildByTag(RoomScene::kQuickSignUpTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), RoomScene::kQuickSignUpZ);
    EXPECT_NE(dialog->getAccountLabel()->getString().find(core()->getLastUtf8Name()), std::string::npos);
    // The flag is already down while the dialog still stands, so the same sign-up isn't announced
    // a second time.
    EXPECT_FALSE(hall()->hasFlag(HallCore::kQuickSignUp));
    // Its texts read on the light panel and stay inside it.
    const engine::Rect panel = dialog->getChildByTag(1)->boundingBox();
    for (engine::Node* node : dialog->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(node);
        if (!label) continue;
        const engine::Color3B colour = label->getColor();
        // Fails a near-white text, where all three channels are above 200: (255, 255, 255) fails,
        // while (255, 220, 120) passes.
        EXPECT_FALSE(colour.r > 200 && colour.g > 200 && colour.b > 200) << label->getString();
        EXPECT_GE(label->boundingBox().minX(), panel.minX()) << label->getString();
        EXPECT_LE(label->boundingBox().maxX(), panel.maxX()) << label->getString();
    }
    shoot("hall_quick_signup.png");
    tap(dialog->getPositiveButton());
    engine::Director::shared().step(0);
    EXPECT_EQ(lobby()->getChildByTag(RoomScene::kQuickSignUpTag), nullptr);
    // Seven rooms with the offline one: a table view of cells 385 wide.
    EXPECT_NE(card("BieSan novice"), nullptr);
    shoot("hall_rooms_table.png");
    // The stand-in's long room names stay inside their cards, clear of the limit; the player's
    // name stands clear of the entry hint.
    for (const char* name : {"BieSan master", "BieSan novice"}) {
        auto* panel = dynamic_cast<NewRoomPanel*>(card(name));
        ASSERT_NE(panel, nullptr) << name;
        const engine::Rect box = panel->getNameLabel()->boundingBox();
        EXPECT_GE(box.minX(), 0) << name;
        EXPECT_LT(box.maxX(), panel->getLimitLabel()->boundingBox().minX()) << name;
    }
    // The hint is found by its text, taken from the same string table as the application's, so a
    // change of wording needs no change here.
    const std::string hint = StringUtils::getStringById("HLS_ROOM_LIMIT_POINT");
    engine::Node* hintLabel = nullptr;
    for (engine::Node* node : lobby()->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(node);
        if (label && label->getString() == hint) hintLabel = label;
    }
    ASSERT_NE(hintLabel, nullptr);
    const engine::Rect name = lobby()->getChildByTag(RoomScene::kNameTag)->boundingBox();
    EXPECT_GE(name.minY(), hintLabel->boundingBox().maxY()) << "the name on the hint";
}

TEST_F(LobbyEndToEnd, ARoomTappedBeforeTheTypedLoginIsEnteredAfterTheGameInformation) {
    // Five stored accounts without their passwords: the lobby opens the form for alice.
    for (const char* name : {"dave", "erin", "frank", "grace", "alice"}) {
        // The ids come from the name's length, so dave and erin share 2004 and alice gets 2005,
        // not the 1001 the server will give her. The false and the empty password mark the account
        // as one that keeps no password. Alice is saved last, and hers is the name the form shows.
        UserData::saveUserList20(name, 2000 + int(std::strlen(name)), false, "");
    }
    toLobby();
    ASSERT_NE(form(), nullptr) << "an account without its password opens the form";
    EXPECT_EQ(form()->nameField()->getText(), "alice");
    EXPECT_EQ(form()->passwordField()->getText(), "");
    tap(form()->downArrow());
    auto* box = dynamic_cast<DropDownBox*>(form()->getChildByTag(LoginLayer::kBoxTag));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getCount(), 5);
    // Five entries in a box three rows high: the height stops growing at three rows.
    EXPECT_FLOAT_EQ(box->getContentSize().height, 3 * DropDownBox::kRowHeight);
    shoot("hall_login.png");
    tap(form()->upArrow());

    // Closed, then a room tapped: the gate holds it and the login starts again (the form).
    lobby()->removeChildByTag(RoomScene::kLoginTag);
    RoomPanel* novice = card("BieSan novice");
    ASSERT_NE(novice, nullptr);
    // The id is kept rather than the card, as it is compared again after the lobby has handed over
    // to the table.
    int roomId = novice->getRoomId();
    tap(static_cast<NewRoomPanel*>(novice)->getButton());
    // The gate stores which kind of press it holds and, for a room, its id as well; both are
    // needed to replay the press after the login.
    EXPECT_EQ(lobby()->getPendingButton(), RoomScene::kGateRoom);
    EXPECT_EQ(lobby()->getPendingRoomId(), roomId);
    ASSERT_NE(form(), nullptr);

    type(form()->passwordField(), "wrong1");
    tap(form()->getChildByTag(LoginLayer::kLoginTag));
    ASSERT_TRUE(pumpUntil([] { return lobby()->getChildByTag(BaseScene::kDialogTag); }));
    EXPECT_FALSE(lobby()->isTypedLogin()) << "a failed login forgets what was typed";
    // Calls the OK handler directly, in place of a tap on the button.
    static_cast<InfoDialog*>(lobby()->getChildByTag(BaseScene::kDialogTag))->onPositiveClick(nullptr, 0);
    ASSERT_NE(form(), nullptr) << "the wrong password's OK opens the form";

    // The card isn't tapped again: the held room has to outlive the failed login for the table to
    // open after this one.
    type(form()->passwordField(), "secret1");
    tap(form()->getChildByTag(LoginLayer::kLoginTag));
    ASSERT_TRUE(waitForLogon());
    EXPECT_EQ(core()->getUserId(), 1001);
    // Exactly one table: the replay must not enter the room twice.
    ASSERT_TRUE(pumpUntil([this] { return tables.online == 1; })) << "entered after the game information";
    EXPECT_EQ(hall()->getCurrentRoomObject()->getRoomId(), roomId);
    // The saved line has the server's id 1001 in place of the stored 2005, and its closing 0
    // matches the false the account was stored with.
    bool keptFlag = std::find(storage.saved.begin(), storage.saved.end(), "account alice 1001 0") !=
                    storage.saved.end();
    EXPECT_TRUE(keptFlag) << "an account stored without its password stays so";

    // Back from the table: a new lobby, the room connection gone.
    HallInterface::startRoomScene();
    engine::Director::shared().step(0);
    ASSERT_NE(lobby(), nullptr);
    EXPECT_EQ(CoreImpl::sharedCoreImpl()->roomClient(), nullptr);
    EXPECT_FALSE(lobby()->isRoomEntering());
}

TEST_F(LobbyEndToEnd, TheOfflineCardOpensTheOfflineTableWithoutAskingTheHall) {
    toLobby();
    IRoom* offline = hall()->getRoomById(HallCore::kOfflineRoomId);
    ASSERT_NE(offline, nullptr) << "the offline room is in the list";
    EXPECT_EQ(hall()->getRooms()->objects().back(), offline) << "last";
    // The offline room stands last in the list, where the table view may have no cell in use for
    // it. So a card is made by hand, bound to the room, and its button handed to the lobby's own
    // click handler.
    NewRoomPanel* panel = NewRoomPanel::create("room_bk_default.png", "room_bk_default.png", nullptr,
                                               nullptr, 0);
    ASSERT_NE(panel, nullptr);
    panel->setRoom(offline);
    lobby()->onRoomPanelClicked(panel->getButton(), 0);
    // No login has been waited for here, so an empty gate shows that the offline room doesn't
    // depend on one.
    EXPECT_EQ(lobby()->getPendingButton(), RoomScene::kGateNone) << "no gate before the login";
    engine::Director::shared().step(0);
    EXPECT_EQ(tables.offline, 1);
}

// Regression: after offline play chosen on the loading scene the areas were never fetched.
TEST_F(LobbyEndToEnd, TheHallsVersionAnswerEndsOfflinePlaySoTheLobbyFetchesTheRooms) {
    startHall();
    hall()->setOfflineFlag(true);
    // Guards the order: the flag has to be set before the version answer arrives, or its clearing
    // below would prove nothing.
    ASSERT_FALSE(hall()->hasFlag(HallCore::kVersionChecked));
    ASSERT_TRUE(pumpUntil([] { return hall()->hasFlag(HallCore::kVersionChecked); }));
    EXPECT_FALSE(hall()->getOfflineFlag());
    advance(6.1f);
    engine::Director::shared().step(0);
    // Rooms arriving is the effect that matters: with the offline flag still up the lobby would
    // not have asked for them.
    EXPECT_TRUE(pumpUntil([] { return hall()->getRoomsLoaded(); }));
}

TEST_F(LobbyEndToEnd, ASalaryPressBeforeTheRoomsIsReplayedAfterTheLogin) {
    UserData::saveUserList20("alice", 1001, true, "secret1");  // logs in from the stored list
    startHall();
    ASSERT_TRUE(pumpUntil([] { return hall()->hasFlag(HallCore::kVersionChecked); }));
    // The lobby on the stage before the rooms arrive, then the press.
    engine::Director::shared().replaceScene(RoomScene::scene(false));
    engine::Director::shared().step(0);
    ASSERT_NE(lobby(), nullptr);
    // Guards the case under test: the press has to come while the rooms are still missing.
    ASSERT_FALSE(hall()->getRoomsLoaded());
    lobby()->onSalaryClicked(nullptr, 0);
    EXPECT_EQ(lobby()->getPendingButton(), RoomScene::kGateSalary);
    // Held, not half done: no dialog opens until the login is through.
    EXPECT_EQ(lobby()->getChildByTag(RoomScene::kSalaryTag), nullptr);
    ASSERT_TRUE(waitForLogon());
    ASSERT_TRUE(pumpUntil([] { return lobby()->getChildByTag(RoomScene::kSalaryTag); }));
    EXPECT_NE(dynamic_cast<SalaryDialog*>(lobby()->getChildByTag(RoomScene::kSalaryTag)), nullptr);
    // The replay empties the gate, so a later login doesn't open the dialog again.
    EXPECT_EQ(lobby()->getPendingButton(), RoomScene::kGateNone);
}

// One area of n server rooms, BieSan, BieLiu and QingDao in turn.
peers::HallWorld worldOf(int rooms) {
    // Starts from the standard world and replaces just the areas' content, so what else the server
    // needs, such as its accounts, stays as it is.
    peers::HallWorld world = peers::HallWorld::standard();
    world.areas.resize(1);
    world.areas[0].rooms.clear();
    const int variants[] = {0, 0x10, 0x20};
    // The options repeat after three rooms: worldOf(4) gives ids 301 to 304 with options 0, 0x10,
    // 0x20 and 0. With no rooms the area stays, but empty.
    for (int i = 0; i < rooms; ++i) {
        peers::HallRoom room;
        room.id = 301 + i;
        room.name = "room " + std::to_string(i + 1);
        room.layOrder = i + 1;
        room.minDeposit = 100;
        room.options = variants[i % 3];
        world.areas[0].rooms.push_back(room);
    }
    return world;
}

TEST_F(LobbyEndToEnd, OneTwoOrThreeCardsStandAroundTheCentre) {
    // With the offline room: 0, 1 and 2 server rooms give 1, 2 and 3 cards.
    for (int serverRooms : {0, 1, 2}) {
        SCOPED_TRACE(serverRooms);
        // The framework has already run SetUp and will run TearDown at the end, so a pass closes
        // the previous state first and the calls stay paired. The fixture object is the same
        // throughout, so its folders and storage carry over from pass to pass.
        TearDown();
        SetUp();
        startHall(worldOf(serverRooms));
        ASSERT_TRUE(pumpUntil([] { return hall()->hasFlag(HallCore::kVersionChecked); }));
        advance(6.1f);
        engine::Director::shared().step(0);
        ASSERT_NE(lobby(), nullptr);
        ASSERT_TRUE(pumpUntil([] { return hall()->getRoomsLoaded(); }));
        const std::vector<NewRoomPanel*>& cards = lobby()->getRoomPanels();
        ASSERT_EQ(cards.size(), size_t(serverRooms + 1));
        float centre = engine::Director::shared().getVisibleSize().width / 2;
        for (size_t i = 0; i < cards.size(); ++i) {
            engine::Rect box = cards[i]->boundingBox();
            std::printf("card %zu: x %.0f to %.0f\n", i, box.minX(), box.maxX());
        }
        if (cards.size() == 1) {
            EXPECT_FLOAT_EQ(cards[0]->boundingBox().midX(), centre);
        }
        if (cards.size() == 2) {
            // Two cards leave a gap of 100 around the centre. On a screen 1280 wide the centre is
            // 640, so the first ends at 590 and the second begins at 690.
            EXPECT_FLOAT_EQ(cards[0]->boundingBox().maxX(), centre - 50);
            EXPECT_FLOAT_EQ(cards[1]->boundingBox().minX(), centre + 50);
        }
        if (cards.size() == 3) {
            EXPECT_FLOAT_EQ(cards[1]->boundingBox().midX(), centre);
            // With three, the middle card takes the centre and its neighbour stands 30 away, edge
            // to edge.
            EXPECT_FLOAT_EQ(cards[1]->boundingBox().minX() - cards[0]->boundingBox().maxX(), 30);
            EXPECT_EQ(cards[2]->getRoomId(), HallCore::kOfflineRoomId) << "the offline room last";
            ASSERT_TRUE(waitForLogon());
            lobby()->removeChildByTag(RoomScene::kQuickSignUpTag);
            advance(0.5f);
            shoot("hall_rooms_3.png");
        }
    }
}

TEST_F(LobbyEndToEnd, InAreaModeAnAreaOpensItsRoomsAndIsKeptForTheNextLobby) {
    // Has to come before the servers and the start-up, as the configuration is read then.
    configure([](Json::Value& m) { m["roomconfig"]["roomPanelType"]["type"] = 1; });
    peers::HallWorld world = peers::HallWorld::standard();
    world.areas.resize(2);
    toLobbyOf(std::move(world));
    // Two server areas and the offline one: three area cards.
    ASSERT_EQ(lobby()->getAreaPanels().size(), 3u);
    // The offline area has the same id as the offline room and, like it, comes last.
    EXPECT_EQ(lobby()->getAreaPanels()[2]->getAreaId(), HallCore::kOfflineRoomId);
    ASSERT_TRUE(waitForLogon());
    lobby()->removeChildByTag(RoomScene::kQuickSignUpTag);
    advance(0.3f);
    shoot("hall_areas.png");

    // Ids and names are copied out now, because the tap below destroys the area cards they are
    // read from.
    int areaId = lobby()->getAreaPanels()[0]->getAreaId();
    int otherId = lobby()->getAreaPanels()[1]->getAreaId();
    std::vector<std::string> names;
    for (RoomAreaPanel* panel : lobby()->getAreaPanels()) names.push_back(panel->getDisplayName());
    tap(lobby()->getAreaPanels()[0]->getButton());
    EXPECT_TRUE(lobby()->getAreaPanels().empty()) << "the area cards went with their layer";
    ASSERT_NE(lobby()->getChildByTag(RoomScene::kAreaBackTag), nullptr);
    EXPECT_TRUE(lobby()->getChildByTag(RoomScene::kAreaBackTag)->isVisible());
    // The back button and the sound menu change places: one is shown while the other is hidden.
    EXPECT_FALSE(lobby()->getChildByTag(RoomScene::kSoundMenuTag)->isVisible());
    // The choice is kept in the hall and not in the lobby, which is how a new lobby can open the
    // same area further down.
    EXPECT_TRUE(hall()->getAreaChosen());
    EXPECT_EQ(hall()->getChosenAreaId(), areaId);
    advance(0.3f);
    shoot("hall_area_rooms.png");

    // The toggle beside the title drops a box of every area; choosing one shows its rooms.
    tap(lobby()->areaToggle());
    ASSERT_NE(lobby()->getChildByTag(RoomScene::kAreaChoiceTag), nullptr);
    // The box lists the areas in the order of the cards, so index 1 here is the area of otherId.
    EXPECT_EQ(lobby()->getAreaChoices(), names);
    advance(0.3f);
    shoot("hall_area_choice.png");
    engine::Node* box = lobby()->getChildByTag(RoomScene::kAreaChoiceTag);
    engine::Node* items = box->getChildren().front();
    ASSERT_EQ(items->getChildrenCount(), 3u);
    tap(items->getChildren()[1]);
    EXPECT_EQ(lobby()->getChildByTag(RoomScene::kAreaChoiceTag), nullptr);
    // The box was closed by an item and not by the toggle, so the toggle must be set back too, or
    // its next press would show the wrong state.
    EXPECT_EQ(lobby()->areaToggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(hall()->getChosenAreaId(), otherId);
    auto* title = static_cast<engine::Label*>(lobby()->getChildByTag(RoomScene::kAreaTitleTag)
                                                  ->getChildByTag(RoomScene::kAreaTitleLabelTag));
    EXPECT_EQ(title->getString(), names[1]);
    // Pressed twice, the toggle opens and closes the box.
    tap(lobby()->areaToggle());
    tap(lobby()->areaToggle());
    EXPECT_EQ(lobby()->getChildByTag(RoomScene::kAreaChoiceTag), nullptr);

    // A new lobby opens the same area again; the back key returns to the list.
    HallInterface::startRoomScene();
    engine::Director::shared().step(0);
    advance(0.2f);
    // The back button exists only inside an area, so its presence shows that the new lobby went
    // straight there.
    ASSERT_NE(lobby()->getChildByTag(RoomScene::kAreaBackTag), nullptr);
    engine::BackKeyDispatcher::shared().dispatchBackKey();
    EXPECT_EQ(lobby()->getChildByTag(RoomScene::kAreaBackTag), nullptr);
    EXPECT_EQ(lobby()->getAreaPanels().size(), 3u);
    EXPECT_FALSE(hall()->getAreaChosen());
    // One press of the key does one step: it leaves the area and doesn't also ask about leaving
    // the application.
    EXPECT_EQ(lobby()->getChildByTag(RoomScene::kExitTag), nullptr) << "back to the areas first";
}

TEST(AreaPanels, AnAreaShowsSixTimesItsPlayersSummedIn64Bits) {
    IArea* area = IArea::create(7);
    // The sum is 4294967301, and six times that is 25769803806. Cut to 32 bits the sum would be 5,
    // so the large values show whether the adding itself is done in 64 bits, not just the result.
    for (int online : {7, 2147483647, 2147483647}) {
        _tagROOM record{};
        record.nUsersOnline = online;
        area->addRoom(IRoom::create(record));
    }
    EXPECT_EQ(RoomAreaPanel::shownOnline(*area), (int64_t{7} + 2 * int64_t{2147483647}) * 6);
    // There is no fixture here and no director step, so the test releases the objects it created
    // itself.
    engine::AutoreleasePool::shared().drain();
}

class LobbyFrame : public LobbyTest {
protected:
    void open(const std::function<void(Json::Value&)>& change) {
        // The change is written before the start-up inside toQuietLobby, which reads it; made
        // later it would have no effect on this lobby.
        configure(change);
        ASSERT_NO_FATAL_FAILURE(toQuietLobby());
    }
    static void back() { engine::BackKeyDispatcher::shared().dispatchBackKey(); }
};

TEST_F(LobbyFrame, FiveButtonsPutTheLastIntoThePopupAndTheBackKeyClosesItFirst) {
    // Turning the activity on brings the buttons to five, one more than the four slots of the bar
    // can show, so "more" takes the last slot.
    open([](Json::Value& m) { m["utils"]["activity"]["support"] = 1; });
    RoomScene* room = lobby();
    // Salary, safe box, activity in the bar with "more" in slot 3; store and help in the pop-up.
    ASSERT_NE(room->getMorePlanet(), nullptr);
    EXPECT_NE(room->getMorePlanet()->getChildren().size(), 0u);
    EXPECT_EQ(room->getBar()->getChildren().size(), 5u);  // three buttons, "more", the badge
    ASSERT_NE(room->getActivityBadge(), nullptr);
    EXPECT_EQ(room->getActivityBadge()->getParent(), room->getBar());
    room->onMoreButtonClicked(nullptr, 0);
    EXPECT_TRUE(room->getMorePlanet()->isVisible());
    shoot("hall_more.png");
    back();
    // The pop-up is hidden and kept, while the login layer and the exit dialog below are removed;
    // hence the different checks.
    EXPECT_FALSE(room->getMorePlanet()->isVisible());
    EXPECT_EQ(room->getChildByTag(RoomScene::kExitTag), nullptr) << "the pop-up first";

    // Opened by hand, although the guest is logged in, to give the back key a layer to close
    // before it reaches the exit dialog.
    room->createLoginLayer();
    back();
    EXPECT_EQ(room->getChildByTag(RoomScene::kLoginTag), nullptr);
    back();
    ASSERT_NE(room->getChildByTag(RoomScene::kExitTag), nullptr);
    EXPECT_EQ(room->getChildByTag(RoomScene::kExitTag)->getZOrder(), RoomScene::kExitZ);
    shoot("hall_exit.png");
    // The request is dropped while the exit dialog stands, so the two can't be stacked.
    room->showDialog("suppressed", nullptr, nullptr);
    EXPECT_EQ(room->getChildByTag(BaseScene::kDialogTag), nullptr) << "no dialog over the exit dialog";
    back();
    EXPECT_EQ(room->getChildByTag(RoomScene::kExitTag), nullptr) << "the key toggles it";
}

TEST_F(LobbyFrame, TheUpdateErrorDialogQuitsOnASecondKeyWithinThreeSeconds) {
    open([](Json::Value&) {});
    RoomScene* room = lobby();
    room->OnErrorDialogShow("update failed");
    ASSERT_TRUE(room->IsErrorDialogShow());
    back();
    EXPECT_TRUE(room->isQuitTipShown());
    // 31 steps of 0.1 s, just past the tip's life. No second key is sent, so the tip has to go by
    // itself.
    advance(3.1f);
    EXPECT_FALSE(room->isQuitTipShown()) << "the tip lives 3 s";
}

TEST_F(LobbyFrame, ThePayActivityIsCheckedAt0_5_35_635sThenEvery600s) {
    open([](Json::Value&) {});
    RoomScene* room = lobby();
    // The marks stand 0.1 s before and after a due time, so a check that comes early is caught as
    // well as a late one. The first call is already counted when the lobby is quiet.
    struct Mark {
        float at;
        int calls;
    } marks[] = {{0, 1}, {4.9f, 1}, {5.1f, 2}, {34.9f, 2}, {35.1f, 3}, {634.9f, 3},
                 {635.1f, 4}, {1235.1f, 5}, {1835.1f, 6}};
    float now = 0;
    for (const Mark& mark : marks) {
        while (now < mark.at - 1e-3f) {
            // Steps of at most 1 s with a shorter last one land on the mark: 4.9 s runs as four
            // whole steps and one of 0.9. Near 1835 a float's neighbours lie about 0.0001 apart,
            // so the 0.001 of tolerance stops the loop from running a sliver of a step.
            float dt = std::min(1.0f, mark.at - now);
            engine::Director::shared().step(dt);
            now += dt;
        }
        EXPECT_EQ(room->getPayActivityCalls(), mark.calls) << mark.at;
    }
    room->createPayLayer();  // no store installed: nothing opens, the count starts again
    EXPECT_EQ(room->getPayActivityCalls(), 0);
}

TEST_F(LobbyFrame, TheChildrenOthersLookUpKeepTheirTagsAndZOrders) {
    open([](Json::Value&) {});
    RoomScene* room = lobby();
    // The login layer and the exit dialog don't stand in a quiet lobby, so they are opened for the
    // check.
    room->createLoginLayer();
    room->OnExitDialogShow();
    // Plain numbers rather than the scene's constants: if a constant were changed, a check written
    // with it would still pass, while other code looking the child up by number would miss it.
    struct Pin {
        int tag, z;
    } pins[] = {
        {6, 3},      // name label
        {103, 5},    // login layer
        {104, 0},    // room panel layer
        {114, 2},    // sound-switch menu
        {121, 0},    // plain background
        {122, 1},    // top logo
        {127, 5},    // exit dialog
        {BaseScene::kWaitingTag, BaseScene::kWaitingZ},
    };
    for (const Pin& pin : pins) {
        engine::Node* child = room->getChildByTag(pin.tag);
        ASSERT_NE(child, nullptr) << pin.tag;
        EXPECT_EQ(child->getZOrder(), pin.z) << pin.tag;
    }
    // The toggle is looked up through its menu, since a search by tag covers direct children only.
    EXPECT_NE(room->getChildByTag(114)->getChildByTag(115), nullptr) << "the toggle in its menu";
}

TEST_F(LobbyFrame, TheJavaSidesSoundSwitchSetsBothVolumesAndTheFlag) {
    open([](Json::Value&) {});
    // Two different values, so that mixing up the music and the effects volume would show.
    AudioEngine::setData.backgroundVol = 0.25;
    AudioEngine::setData.gameVol = 0.75;
    engine::AudioPlayer& player = engine::AudioPlayer::shared();
    Java_com_qelmo_mobile_common_CommonActivity_setVolumeEnable(nullptr, nullptr, JNI_FALSE);
    EXPECT_EQ(AudioEngine::setData.silenceMode, 1);
    // Silence sets the player to 0 but leaves the stored 0.25 and 0.75 alone; switching on again
    // below takes the volumes from there.
    EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(player.getEffectsVolume(), 0);
    Java_com_qelmo_mobile_common_CommonActivity_setVolumeEnable(nullptr, nullptr, JNI_TRUE);
    EXPECT_EQ(AudioEngine::setData.silenceMode, 0);
    EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(player.getEffectsVolume(), 0.75f);
}

TEST_F(LobbyFrame, ALostHallShowsTheDisconnectionAndTheNextPressLogsInAgain) {
    open([](Json::Value&) {});
    RoomScene* room = lobby();
    // Stops the server under a logged-in lobby; the client notices while pumpUntil runs.
    peer->stop();
    ASSERT_TRUE(pumpUntil([&] { return room->getChildByTag(BaseScene::kDialogTag) != nullptr; }));
    auto* dialog = static_cast<InfoDialog*>(room->getChildByTag(BaseScene::kDialogTag));
    EXPECT_EQ(dialog->getTextLabel()->getString(), StringUtils::getStringById("HLS_DISCONNECTION"));
    EXPECT_FALSE(hall()->hasFlag(HallCore::kLoggedOn));
    dialog->onPositiveClick(nullptr, 0);
    engine::Director::shared().step(0);
    // Compared as pointers: the same lobby object is still on the stage, so closing the dialog
    // didn't replace the scene.
    EXPECT_EQ(lobby(), room) << "the lobby stays";
    room->onSafeboxClicked(nullptr, 0);
    // With the login flag down, the press goes through the same gate as one made before the first
    // login.
    EXPECT_EQ(room->getPendingButton(), RoomScene::kGateSafeBox) << "held while the login runs again";
}

}  // namespace
}  // namespace lobbytest
