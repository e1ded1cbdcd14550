// The online table's receiver: which scene handler each notice reaches, the records too short
// for their handler, the drops while the table resumes, the popularity records, closing the
// waited request and refused enters and leaves.
#include "common/session/GameData.h"
#include "game/framework/GameInfoEx.h"
#include "game/table/CMyNotify.h"
#include "tests/game/table/SceneTest.h"

namespace {

using scenetest::SceneTest;

// A scene recording the handlers the receiver calls.
class RecordingScene : public CGameScene {
public:
    static RecordingScene* create() {
        auto* scene = new RecordingScene();
        return engine::finishCreate(scene, scene->init());
    }
    // The real handler runs here as well, on the payload the test sent. The other overrides only
    // record their name, so zero payloads never get as far as the real handlers behind them.
    void NTF_GameStart(const _tagGAME_START_INFO* start) override {
        calls.push_back("GameStart");
        CGameScene::NTF_GameStart(start);
    }
    void NTF_GameWin(const _tagGAME_WIN*) override { calls.push_back("GameWin"); }
    // A null pointer gets its own entry, because the receiver still makes this call when the
    // payload is too short for the structure.
    void NTF_DealOverStartBuy3(const _tagBuy3* buy3) override {
        calls.push_back(buy3 ? "Buy3" : "Buy3 none");
    }
    void NTF_CallBao(const _tagCALLBAO*) override { calls.push_back("CallBao"); }
    void NTF_MingAn(const _tagBAO_MING_AN*) override { calls.push_back("MingAn"); }
    void NTF_MingAn_Bie6(const _tagBAO_MING_AN*) override { calls.push_back("MingAn6"); }
    void NTF_MengGong(const _tagJinGong*) override { calls.push_back("MengGong"); }
    void NTF_KeGong(const _tagJinGong*) override { calls.push_back("KeGong"); }
    void NTF_PlaySound(const char*, int) override { calls.push_back("PlaySound"); }
    void NTF_CheckCards(const _tagCHECK_CARD*) override { calls.push_back("CheckCards"); }
    // The value is recorded along with the name, which shows that the receiver has unpacked the
    // word from the payload.
    void NTF_DealOverStartQiangDu(int word) override { calls.push_back("QiangDu " + std::to_string(word)); }
    void NTF_HuaFeiBroadcast(const char*, int) override { calls.push_back("HuaFei"); }
    void NTF_PopularityInfo(const char*, int) override { calls.push_back("Popularity"); }
    void NTF_PopularityInfoOnePlayer(const char*, int) override { calls.push_back("PopularityOne"); }
    void NTF_UsePropOK(const char*, int) override { calls.push_back("UseProp"); }
    void NTF_UpdateUserPropInfo(const char*, int) override { calls.push_back("UpdateProp"); }
    void NTF_WaitArrageTable() override { calls.push_back("WaitArrange"); }
    void NTF_StartGame(const _tagSTART_GAME*) override { calls.push_back("StartGame"); }
    void NTF_CardsThrow(_tagCARDS_THROW*) override { calls.push_back("CardsThrow"); }
    void NTF_PlayerOffline(int userId) override { calls.push_back("Offline " + std::to_string(userId)); }
    void onMyGameAbort(const _tagGAME_ABORT*) override { calls.push_back("MyAbort"); }
    void onGameAbort(const _tagGAME_ABORT*) override { calls.push_back("Abort"); }
    void onChatFromTable(const char*, int) override { calls.push_back("Chat"); }
    void enterGameFailed() override { calls.push_back("EnterFailed"); }
    void OnEnterGameDXXW() override { calls.push_back("Rejoin"); }

    // The calls in the order they arrive. Tests that send several notices clear it in between, or
    // an old entry could pass for a new one.
    std::vector<std::string> calls;
};

// Drives the scene's receiver directly with requests built in memory, so no connection takes part,
// and reads the outcome from the recording scene and the session data.
class SinkTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        recorder = build<RecordingScene>();
        ASSERT_NE(recorder, nullptr);
        // The receiver comes from the recording scene, so what it passes on lands in the recorder.
        notify = recorder->getNotify();
    }
    // The notice with a zero payload of the length, as the connection hands it over.
    void receive(int id, int length, int session = 0, int type = 0) {
        // The buffer has at least one byte, so that data() can be passed on even for a length of
        // 0. The overload below then turns that case into a null pointer.
        std::vector<char> payload(std::max(length, 1), 0);
        receive(id, payload.data(), length, session, type);
    }
    // Sends the payload as given. The session goes into the head and the state into the message
    // type; both stay 0 for plain notices, while replies to a waited request carry the session
    // that was set on the Response.
    void receive(int id, char* payload, int length, int session = 0, int type = 0) {
        REQUEST request;
        request.nRequestID = id;
        request.nMsgType = type;
        request.nDataLen = length;
        request.pData = length > 0 ? payload : nullptr;
        _tagCONTEXT_HEAD head;
        head.nSessionId = session;
        notify->OnNotifyReceived(&head, &request);
    }
    // An empty string means that nothing was recorded, which is how the tests see a dropped
    // notice. Only the latest call is visible here, so earlier ones go unchecked.
    std::string last() const { return recorder->calls.empty() ? "" : recorder->calls.back(); }

    RecordingScene* recorder = nullptr;
    CMyNotify* notify = nullptr;
};

TEST_F(SinkTest, EachNoticeReachesItsHandlerAndAShortOneIsDropped) {
    struct Case {
        int id;
        int length;
        const char* call;  // "" when dropped
    };
    // Most handlers are tried at their shortest accepted length and one byte below it: 211040 gets
    // through with 764 bytes and is dropped with 763. 19840341 differs, since with 0 or 40 bytes
    // it still reaches the scene, but with a null pointer. 19840347 and 211300 need no payload at
    // all.
    const Case cases[] = {
        {211040, 764, "GameStart"},   {211040, 763, ""},
        {211080, 3180, "GameWin"},    {211080, 3179, ""},
        {19840341, 100, "Buy3"},      {19840341, 0, "Buy3 none"},  {19840341, 40, "Buy3 none"},
        {19840343, 88, "CallBao"},    {19840343, 87, ""},
        {19840344, 36, "MingAn"},     {19840344, 35, ""},
        {19840345, 340, "MengGong"},  {19840346, 340, "KeGong"},   {19840346, 339, ""},
        {19840347, 0, "PlaySound"},   {19840348, 2592, "CheckCards"}, {19840348, 2591, ""},
        {19840349, 12, ""},           {19840351, 4, "QiangDu 0"},  {19840351, 3, ""},
        {19840359, 28, "HuaFei"},     {19840359, 27, ""},
        {401004, 4, "Popularity"},    {401004, 3, ""},
        {401007, 44, "UseProp"},      {401007, 43, ""},
        {401010, 16, "PopularityOne"}, {401010, 15, ""},
        {211300, 0, "WaitArrange"},   {201160, 16, "StartGame"},   {211240, 4, "Offline 0"},
        {211240, 3, ""},
    };
    for (const Case& c : cases) {
        recorder->calls.clear();
        // Puts the app back to no running game before each notice, so that a case does not depend
        // on what the one before it left behind.
        app()->GameStop();
        receive(c.id, c.length);
        EXPECT_EQ(last(), c.call) << c.id << " of " << c.length << " bytes";
    }
}

TEST_F(SinkTest, TheDeclarationGoesToTheVariantsHandler) {
    struct Case {
        int options;
        const char* call;
    };
    // Bits 0x8 and 0x10 lead to the Bie 6 handler, while 0 and 0x20 lead to the common one. The
    // options change while the scene stands, so this also shows that they are read at each notice
    // and not once at creation.
    const Case cases[] = {{0, "MingAn"}, {0x20, "MingAn"}, {0x10, "MingAn6"}, {0x8, "MingAn6"}};
    for (const Case& c : cases) {
        table->hall.room.options = c.options;
        recorder->calls.clear();
        receive(19840344, 36);
        EXPECT_EQ(last(), c.call) << c.options;
    }
}

TEST_F(SinkTest, WhileResumingOnlyStaleStageNoticesAreDropped) {
    recorder->resume();
    ASSERT_TRUE(recorder->isResumed());
    // The first two are accepted at 88 and 36 bytes in the length test above, so with 340 bytes it
    // is the resuming, not the length, that drops them.
    const int dropped[] = {19840343, 19840344, 221170};
    for (int id : dropped) {
        recorder->calls.clear();
        receive(id, 340);
        EXPECT_EQ(last(), "") << id;
    }
    receive(211040, 764);
    EXPECT_EQ(last(), "GameStart") << "a hand's start still comes through";
}

TEST_F(SinkTest, PopularityNoticesKeepTheSessionsRecords) {
    GameData* data = GameData::sharedGameData();
    // A table of two entries whose count claims five: only what the payload holds is read.
    std::vector<char> table(4 + 2 * 32, 0);
    // Writes a four-byte integer at a byte offset. The table starts with the count, and the
    // entries of 32 bytes follow at 4 and 36, each with the user id first and the level 8 bytes
    // further on, at 12 and 44.
    auto put = [&](std::vector<char>& bytes, int offset, int value) { std::memcpy(&bytes[offset], &value, 4); };
    put(table, 0, 5);
    put(table, 4, 502);
    put(table, 12, 9);  // level
    put(table, 36, 503);
    put(table, 44, 17);
    receive(401004, table.data(), static_cast<int>(table.size()));
    ASSERT_NE(data->GetPopularityInfo(502), nullptr);
    EXPECT_EQ(data->GetPopularityInfo(502)->nPopularity[1], 9);
    EXPECT_EQ(data->GetPopularityInfo(503)->nPopularity[1], 17);
    EXPECT_EQ(last(), "Popularity");

    std::vector<char> update(12, 0);
    // An update holds the user id, the prop and the new count. Prop 1 is the flower, so the second
    // sending sets the flower count of 502 to 6, while the first finds no record to change and
    // creates none.
    put(update, 0, 504);
    put(update, 4, 1);
    put(update, 8, 6);
    recorder->calls.clear();
    receive(401011, update.data(), 12);
    EXPECT_EQ(last(), "") << "no record of 504 is kept";
    put(update, 0, 502);
    receive(401011, update.data(), 12);
    EXPECT_EQ(data->GetPopularityInfo(502)->nFlowerCount, 6);

    std::vector<char> used(44, 0);
    put(used, 0, 502);
    put(used, 4, 1);
    // The use takes one flower from the sender, 6 - 1 = 5. A target that has no record stops
    // neither the count nor the call to the scene.
    put(used, 28, 777);  // a target without a record
    receive(401007, used.data(), 44);
    EXPECT_EQ(data->GetPopularityInfo(502)->nFlowerCount, 5);
    EXPECT_EQ(last(), "UseProp");
    recorder->calls.clear();
    // With a count of 0 the payload is just the four bytes of the count, the shortest length this
    // notice accepts.
    put(table, 0, 0);
    receive(401004, table.data(), 4);
    EXPECT_EQ(last(), "Popularity") << "an empty table still reaches the scene";
}

TEST_F(SinkTest, AnAbortOfTheOwnChairCountsOnlyForTheOwnUser) {
    // The user id is at byte 0 and the chair at byte 4. The own user is 501 at chair 0, so 999 at
    // chair 0 is dropped and 501 at chair 0 is the own abort. At chair 3 the same user id goes to
    // the general handler, so the chair is what separates the two.
    std::vector<char> abort(32, 0);
    auto put = [&](int offset, int value) { std::memcpy(&abort[offset], &value, 4); };
    put(0, 999);
    put(4, 0);
    receive(211000, abort.data(), 32);
    EXPECT_EQ(last(), "");
    put(0, 501);
    receive(211000, abort.data(), 32);
    EXPECT_EQ(last(), "MyAbort");
    put(4, 3);
    receive(211000, abort.data(), 32);
    EXPECT_EQ(last(), "Abort");
}

// A refused enter (state 2) and a refused leave (state 7) go on to the framework's failure
// path while no game runs; other states are only cleared.
TEST_F(SinkTest, RefusedEnterAndLeaveReachTheirFailures) {
    Response* response = app()->GetResponse();
    // The same number goes into the waited request and into the notice's head, which makes the
    // notice the answer to that request. Each step below uses a new number.
    response->setSession(41);
    response->setResponse(WAITING_ENTER_GAME);
    receive(10100, 0, 41, 2);
    EXPECT_EQ(last(), "EnterFailed");

    auto* quit = static_cast<engine::MenuItem*>(recorder->topMenuItem(BaseGame::kQuitItemTag));
    // The item is disabled by hand, so that the check afterwards can only pass if the refusal
    // enables it again.
    quit->setEnabled(false);
    response->setSession(42);
    response->setResponse(WAITING_LEAVE_GAME);
    receive(10100, 0, 42, 2);
    EXPECT_TRUE(quit->isEnabled()) << "the quit item comes back";
    EXPECT_EQ(response->getResponse(), WAITING_NOTHING);

    response->setSession(43);
    // A refused change of chair has no failure handler: the waiting state is cleared and the scene
    // hears nothing.
    response->setResponse(WAITING_NEW_CHAIR);
    recorder->calls.clear();
    receive(10100, 0, 43, 2);
    EXPECT_EQ(response->getResponse(), WAITING_NOTHING);
    EXPECT_TRUE(recorder->calls.empty());

    // While a game runs, a refused throw asks for the table again.
    app()->GameRun();
    response->setSession(44);
    response->setResponse(WAITING_THROW_CARDS);
    receive(10100, 0, 44, 2);
    EXPECT_EQ(scenetest::sentCount(client, GR_GET_TABLE_INFO), 1);
}

TEST_F(SinkTest, TheTableInformationReplyRebuildsTheTable) {
    Response* response = app()->GetResponse();
    response->setSession(51);
    response->setResponse(WAITING_GET_TABLE_INFO);
    std::vector<char> image(20000, 0);
    // The marker fills the first four bytes of an otherwise zero image, so finding it at the start
    // of the app's table information proves that the reply was copied there.
    int32_t marker = 0x1234;
    std::memcpy(image.data(), &marker, 4);
    receive(10, image.data(), static_cast<int>(image.size()), 51);
    // The scene is told through the same handler that serves a rejoin, and the waited request is
    // closed as well.
    EXPECT_EQ(last(), "Rejoin");
    EXPECT_EQ(response->getResponse(), WAITING_NOTHING);
    int32_t copied = 0;
    std::memcpy(&copied, app()->GetTableInfo(), 4);
    EXPECT_EQ(copied, marker) << "at most the image's bytes are copied";
}

}  // namespace
