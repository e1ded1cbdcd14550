/*
 * Checks short messages that vanish after a time, and a label that builds numbers from one image
 * per digit. Toasts are driven by a virtual clock and looked up in the scene by their tag, so the
 * tests see replacement and expiry without waiting. The label tests register the frame sizes first
 * and then compare the label's size with sums of those widths.
 */
#include "common/ui/Toast.h"

#include <gtest/gtest.h>

#include "common/ui/NumberLabel.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/TextMetrics.h"
#include "platform/engine/VisibleRect.h"
#include "tests/common/ui/UiKitTest.h"

namespace {

using namespace engine;
using uikittest::UiKitTest;

class ToastTest : public UiKitTest {
protected:
    // Looked up anew at each call, since a toast may be gone or replaced; null means that none is
    // showing.
    Toast* current() const { return static_cast<Toast*>(scene->getChildByTag(Toast::kTag)); }
    static void seconds(double s) { FrameDriver::advance(s); }
};

TEST_F(ToastTest, DurationsOnTheVirtualClock) {
    struct Row {
        int duration;
        double shows;  // seconds
    } rows[] = {{Toast::kLong, 5}, {Toast::kShort, 3}, {2, 2}, {7, 7}};
    // Each toast is checked 0.1 s before and 0.1 s after its end, for kLong at 4.9 s and 5.1 s.
    // Plain numbers such as 2 and 7 count as seconds.
    for (const Row& row : rows) {
        Toast::show("hello", row.duration, scene);
        ASSERT_NE(current(), nullptr);
        seconds(row.shows - 0.1);
        EXPECT_NE(current(), nullptr) << row.duration;
        seconds(0.2);
        EXPECT_EQ(current(), nullptr) << row.duration;
    }
    Toast::show("stays", Toast::kUntilDismissed, scene);
    seconds(60);
    ASSERT_NE(current(), nullptr);
    Toast::dismiss(scene);
    EXPECT_EQ(current(), nullptr);
}

TEST_F(ToastTest, ANewToastReplacesTheOldOne) {
    // Told apart by their durations: the allocator may give the new toast the old one's
    // address.
    Toast::show("first", 2, scene);
    ASSERT_EQ(current()->getDuration(), 2);
    seconds(1);
    Toast::show("second", 5, scene);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->getDuration(), 5);
    // The first toast's time does not cut the second one short.
    seconds(1.5);
    // The clock stands at 2.5 s: the first toast would have ended at 2 s, while the second lasts
    // until 6 s.
    ASSERT_NE(current(), nullptr);
    size_t toasts = 0;
    // Adds 1 for each match, because a lookup by tag would not reveal a second toast.
    for (Node* child : scene->getChildren()) toasts += child->getTag() == Toast::kTag;
    EXPECT_EQ(toasts, 1u);
    EXPECT_EQ(current()->getZOrder(), Toast::kZOrder);
    EXPECT_EQ(current()->getPosition(), VisibleRect::center());
}

TEST_F(ToastTest, TheStripFitsTheTextAndUnfolds) {
    Toast* toast = Toast::create("hello", 3);
    float text = TextMetrics::lineWidth("hello", 28);
    // The strip is 100 wider than the text at size 28 and has a fixed height of 45.
    EXPECT_EQ(toast->getContentSize(), Size(text + 100, 45));
    EXPECT_FALSE(toast->isVisible());
    EXPECT_EQ(toast->getScaleX(), 0);
    scene->addChild(toast);
    // Until this call the toast is hidden with a horizontal scale of 0; 0.35 s later it has its
    // full width.
    toast->show();
    seconds(0.35);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_FLOAT_EQ(toast->getScaleX(), 1);
    Toast::show("at", 2, scene, Vec2(10, 20));
    EXPECT_EQ(current()->getPosition(), Vec2(10, 20));
}

class NumberLabelTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        for (char d = '0'; d <= '9'; ++d) {
            // Only 7 is taller, 40 against 30, so a label's height shows whether the tallest digit
            // was used.
            FrameSizes::shared().setSize(std::string("num_") + d + ".png",
                                         Size(20, d == '7' ? 40 : 30));
        }
        FrameSizes::shared().setSize("num_-.png", Size(12, 30));
    }
    std::string shown(NumberLabel* label) const {
        return std::string(label->getDigits().begin(), label->getDigits().end());
    }
};

TEST_F(NumberLabelTest, DigitsLineUpAndTakeTheTallestHeight) {
    NumberLabel* label = NumberLabel::createWithString("1,2 3", "nums.plist", "nums.png", "num_");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(shown(label), "123");
    // The comma and the space are skipped and take no room: 3 x 20 = 60.
    EXPECT_EQ(label->getContentSize(), Size(60, 30));
    EXPECT_EQ(label->getBatchNode()->getCapacity(), NumberLabel::kBatchCapacity);
    label->setString("707");
    EXPECT_EQ(label->getContentSize(), Size(60, 40));
    // Three sprites and not six: a new string replaces the old digits.
    EXPECT_EQ(label->getBatchNode()->getChildrenCount(), 3u);
    EXPECT_EQ(label->getBatchNode()->getChildren()[1]->getPosition(), Vec2(20, 0));
    // Zero must still give one digit, not an empty label.
    label->setNumber(0);
    EXPECT_EQ(shown(label), "0");
}

TEST_F(NumberLabelTest, ANegativeNumberShowsItsSign) {
    NumberLabel* label = NumberLabel::create("nums.plist", "nums.png", "num_");
    label->setNumber(-25);
    EXPECT_EQ(shown(label), "-25");
    // The sign is 12 wide and the digits 20 each: 12 + 20 + 20 = 52.
    EXPECT_EQ(label->getContentSize(), Size(52, 30));
    auto* sign = static_cast<Sprite*>(label->getBatchNode()->getChildren()[0]);
    EXPECT_EQ(sign->getDisplayFrameName(), "num_-.png");
    // A dash that is no sign is skipped like any other character.
    label->setString("1-2");
    EXPECT_EQ(shown(label), "12");
}

}  // namespace
