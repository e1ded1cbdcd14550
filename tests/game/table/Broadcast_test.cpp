// The broadcast bar: relayed phone-credit broadcasts in a queue, 20 s each, and the activity
// window's reminders through the installed ticket record.
#include <cstring>

#include "game/table/CMyNotify.h"
#include "game/table/CResultBBsLayer.h"
#include "game/table/HuaFeiTicket.h"
#include "platform/engine/Label.h"
#include "tests/game/table/SidePanelTest.h"

namespace {

using sidepanels::gbk;

// A ticket record whose activity runs all June 2026, its daily window as given.
struct Tickets : HuaFeiTicketSource {
    // Construction registers this object as the ticket source and destruction puts null in its
    // place, so no pointer to a dead record stays installed after the fixture ends.
    Tickets() { HuaFeiTicketSource::install(this); }
    ~Tickets() { HuaFeiTicketSource::install(nullptr); }
    // window(9, 7, 11, 0) gives 09:07 to 11:00 on each day from 1 to 30 June 2026, with the switch
    // word on. Words not named here keep their value, which is zero from the initialiser.
    void window(int startHour, int startMinute, int endHour, int endMinute) {
        using W = HuaFeiTicketSource;
        words[W::kStartYear] = words[W::kEndYear] = 2026;
        words[W::kStartMonth] = words[W::kEndMonth] = 6;
        words[W::kStartDay] = 1;
        words[W::kEndDay] = 30;
        words[W::kStartHour] = startHour;
        words[W::kStartMinute] = startMinute;
        words[W::kEndHour] = endHour;
        words[W::kEndMinute] = endMinute;
        words[W::kSwitch] = 1;
    }
    // Null stands for "no ticket at all", which is different from a ticket full of zeros. Both
    // getters hand out the same array, so a test may change words after the scene is built.
    const int32_t* getHuaFeiTicketTime() override { return known ? words : nullptr; }
    const int32_t* getHuaFeiTicketData() override { return known ? words : nullptr; }
    int32_t words[kWords] = {};
    bool known = true;
};

// The 28 bytes hold the name at 4 to 19, the kind at 20 and the amount at 24; bytes 0 to 3 stay
// zero. A short name is padded with zeros, while one of 16 bytes or more is cut at 16 and has no
// terminator.
std::string broadcastRecord(const std::string& name, int kind, int amount) {
    std::string record(28, '\0');
    std::memcpy(&record[4], name.data(), std::min<size_t>(name.size(), 16));
    std::memcpy(&record[20], &kind, 4);
    std::memcpy(&record[24], &amount, 4);
    return record;
}

class BroadcastTest : public sidepanels::SidePanelTest {
protected:
    CResultBBsLayer* bar() const { return dynamic_cast<CResultBBsLayer*>(child(CGameScene::kBroadcastTag)); }
    // An empty string covers a missing bar, no current message and a message that is not a label,
    // so callers can compare texts without null checks.
    std::string scrolling() const {
        auto* label = bar() ? dynamic_cast<engine::Label*>(bar()->currentMessage()) : nullptr;
        return label ? label->getString() : "";
    }
    // The reminders shown from now on, each with the seconds after the start it came.
    std::vector<std::pair<int, std::string>> remindersOver(int seconds) {
        // Time moves one second per step and a text is noted only when it differs from the second
        // before, so a reminder that scrolls for 20 s counts once. Since last also takes the empty
        // text, the same words after a gap would count again.
        std::vector<std::pair<int, std::string>> seen;
        std::string last;
        for (int t = 1; t <= seconds; ++t) {
            engine::FrameDriver::advance(1);
            const std::string now = scrolling();
            if (!now.empty() && now != last) seen.push_back({t, now});
            last = now;
        }
        return seen;
    }
    static std::string minutes(int n) {
        return formatted("HLS_HUAFEIDUIHUANBROADCAST_ACTTIME_MSG1", n);
    }
    // The table's own string is the printf format, so the hall strings must be loaded before this
    // is called. snprintf cuts a text longer than 255 bytes.
    static std::string formatted(const char* key, int n) {
        char text[256];
        std::snprintf(text, sizeof text, StringUtils::getStringById(key), n);
        return text;
    }
    // As a fixture member it is installed before a test body can call build(), and it is removed
    // before the SidePanelTest base is torn down.
    Tickets tickets;
};

TEST_F(BroadcastTest, ThreeBroadcastsScrollOneAfterTheOtherTwentySecondsEachThenTheBarHides) {
    StringUtils::sharedStringUtils()->loadString(StringUtils::kHallStrings);
    // Without a ticket no activity reminder can join the queue, so the bar shows only the records
    // sent below.
    tickets.known = false;
    ASSERT_NE(build(), nullptr);
    const char* names[] = {"张三", "李四", "王五"};
    // All three records arrive before any time passes, so the second and third have to wait in the
    // queue.
    for (const char* name : names) {
        const std::string record = broadcastRecord(gbk(name), 2, 10);
        layer->NTF_HuaFeiBroadcast(record.data(), static_cast<int>(record.size()));
    }
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->getZOrder(), 10);
    // Each pass checks the current name and then steps one full scroll time, so the next pass must
    // find the next name. The third step empties the queue.
    for (const char* name : names) {
        EXPECT_TRUE(bar()->isVisible());
        EXPECT_NE(scrolling().find(name), std::string::npos) << scrolling();
        EXPECT_NE(scrolling().find("10"), std::string::npos);
        engine::FrameDriver::advance(CResultBBsLayer::kScrollSeconds);
    }
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_EQ(bar()->currentMessage(), nullptr);

    const std::string other = broadcastRecord(gbk("赵六"), 3, 10);
    layer->NTF_HuaFeiBroadcast(other.data(), static_cast<int>(other.size()));
    EXPECT_FALSE(bar()->isVisible()) << "a kind other than 1 and 2 is dropped";
}

// The fault: the 16-byte name was read as a text that ends where it ends, past its field when
// the server fills all 16 bytes.
TEST_F(BroadcastTest, RegressionANameFillingItsFieldIsReadWithinIt) {
    StringUtils::sharedStringUtils()->loadString(StringUtils::kHallStrings);
    ASSERT_NE(build(), nullptr);
    std::string record = broadcastRecord(gbk("一二三四五六七八"), 1, 3);  // 16 bytes, no end
    layer->NTF_HuaFeiBroadcast(record.data(), static_cast<int>(record.size()));
    EXPECT_NE(scrolling().find("一二三四五六七八"), std::string::npos);
    // The kind follows the name directly, and its low byte comes first on a little-endian host. A
    // read running past the field would therefore show \x01 after the eighth character.
    EXPECT_EQ(scrolling().find("一二三四五六七八\x01"), std::string::npos);
}

TEST_F(BroadcastTest, RemindersFrom450SecondsBeforeTheWindowSayFiveThreeAndOneMinutesThenItOpens) {
    StringUtils::sharedStringUtils()->loadString(StringUtils::kHallStrings);
    tickets.window(9, 7, 11, 0);
    // 450 s before 09:07:00 is 08:59:30. The clock is set before build() because the reminder is
    // already armed when build() returns.
    platform::Clock::setFixed(localMoment(2026, 6, 15, 9, 7, 0) - 450);
    ASSERT_NE(build(), nullptr);
    EXPECT_TRUE(layer->isReminderArmed());
    const auto seen = remindersOver(500);
    ASSERT_EQ(seen.size(), 4u);
    // After 150 s there are 450 - 150 = 300 s left, five minutes; 270 s leaves 180 and 390 s
    // leaves 60. The opening at 450 s has a text of its own.
    EXPECT_EQ(seen[0], std::make_pair(150, minutes(5)));
    EXPECT_EQ(seen[1], std::make_pair(270, minutes(3)));
    EXPECT_EQ(seen[2], std::make_pair(390, minutes(1)));
    EXPECT_EQ(seen[3], std::make_pair(450, std::string(StringUtils::getStringById(
                                                "HLS_HUAFEIDUIHUANBROADCAST_ACTTIME_MSG3"))));
}

TEST_F(BroadcastTest, ThirtySecondsBeforeOnlyTheOpeningIsAnnounced) {
    StringUtils::sharedStringUtils()->loadString(StringUtils::kHallStrings);
    tickets.window(9, 7, 11, 0);
    // With 30 s left the marks at 300, 180 and 60 s have passed, and none of them may be made up
    // late.
    platform::Clock::setFixed(localMoment(2026, 6, 15, 9, 7, 0) - 30);
    ASSERT_NE(build(), nullptr);
    const auto seen = remindersOver(100);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 30);
}

TEST_F(BroadcastTest, TheCalculationAnswersThePhaseOfTheDay) {
    struct Case {
        const char* name;
        int startHour, endHour;
        int32_t year;  // of the period
        bool known;
        int phase;
        // Seconds to the next edge: the start in phase 1, the end in phase 2. Both known rows have
        // that edge at 10:00, an hour after the clock, hence 3600 twice.
        long left;
    };
    // The clock: 2026-06-15 09:00:00.
    const Case cases[] = {
        {"before the window", 10, 12, 2026, true, 1, 3600},
        {"inside it", 8, 10, 2026, true, 2, 3600},
        {"after it", 6, 8, 2026, false, 3, 0},
        {"a window ending before it starts", 12, 10, 2026, false, -1, 0},
        {"outside the period", 10, 12, 2025, false, 0, 0},
    };
    ASSERT_NE(build(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tickets.window(c.startHour, 0, c.endHour, 0);
        // This comes after window(), which writes 2026 into both year words.
        tickets.words[HuaFeiTicketSource::kStartYear] = tickets.words[HuaFeiTicketSource::kEndYear] = c.year;
        long left = 0;
        // 99 is not an expected phase, so an output left unwritten fails even in the row that
        // expects 0.
        int phase = 99;
        EXPECT_EQ(layer->CalculateHuaFeiActTime(left, phase), c.known);
        EXPECT_EQ(phase, c.phase);
        if (c.known) {
            EXPECT_EQ(left, c.left);
        }
    }
    tickets.known = false;
    long left = 7;
    int phase = 7;
    EXPECT_FALSE(layer->CalculateHuaFeiActTime(left, phase));
    EXPECT_EQ(phase, 7) << "no ticket: the outputs stay";
}

TEST_F(BroadcastTest, TheLocalBroadcastTellsThePeriodAndTheDailyHours) {
    StringUtils::sharedStringUtils()->loadString(StringUtils::kHallStrings);
    tickets.window(10, 0, 22, 0);
    ASSERT_NE(build(), nullptr);
    layer->HuaFeiLocalBroadcast();
    char expected[256];
    // The arguments are year and month of the start, year and month of the end, then the two
    // hours; the days and minutes are not passed.
    std::snprintf(expected, sizeof expected,
                  StringUtils::getStringById("HLS_HUAFEIDUIHUANBROADCAST_OTHER_MSG2"), 2026, 6, 2026, 6, 10, 22);
    EXPECT_EQ(scrolling(), expected);
}

TEST_F(BroadcastTest, AWindowEndingBeforeItStartsStopsTheChecks) {
    tickets.window(12, 0, 10, 0);
    ASSERT_NE(build(), nullptr);
    EXPECT_FALSE(layer->isReminderArmed());
    // A valid window is in place before time runs, so the flag can stay false only if the checks
    // have ended.
    tickets.window(9, 10, 11, 0);  // a later check would arm: none comes
    engine::FrameDriver::advance(301);
    EXPECT_FALSE(layer->isReminderArmed());
}

}  // namespace
