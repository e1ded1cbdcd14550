/*
 * Drives an EditBox the way a player would: a tap opens the keyboard, typeText, deleteBackward and
 * pressReturn act as its keys, and the text, the displayed text and the delegate's calls are
 * compared. typeText returns the part of the input that was kept after filtering and cutting. The
 * fixture puts one box into the running scene, and a Listener turns each delegate call into a line
 * so that the order can be checked too.
 */
#include "platform/engine/EditBox.h"

#include <gtest/gtest.h>

#include "platform/engine/Scale9Sprite.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::Fingers;

class Listener : public EditBoxDelegate {
public:
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    // Reads the text from the box at the moment of the call, which shows that it is already
    // complete when the end is announced.
    void editBoxEditingDidEnd(EditBox* box) override { calls.push_back("ended " + box->getText()); }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        calls.push_back("changed " + text);
    }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
};

class EditBoxTest : public EngineTest {
protected:
    void SetUp() override {
        // The base must run first: it makes the scene that the box is added to.
        EngineTest::SetUp();
        box = EditBox::create(Size(354, 56), Scale9Sprite::create("all_editbox.png"));
        box->setPosition(300, 300);
        box->setDelegate(&listener);
        scene->addChild(box);
    }
    EditBox* box = nullptr;
    // The box is given this member's address; the base TearDown resets the director before the
    // fixture's members are destroyed.
    Listener listener;
};

TEST_F(EditBoxTest, ATapOpensTheKeyboardAndReturnClosesIt) {
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(354, 56));
    Fingers::tap(Vec2(300, 300));
    ASSERT_TRUE(box->isEditing());
    box->typeText("ab");
    box->pressReturn();
    EXPECT_FALSE(box->isEditing());
    // One typeText call gives one change, not one for each character, and the end of editing is
    // reported before the return.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"began", "changed ab", "ended ab", "return"}));
    // Without the keyboard nothing is typed.
    EXPECT_EQ(box->typeText("c"), "");
    EXPECT_EQ(box->getText(), "ab");
}

TEST_F(EditBoxTest, TheMaximumLengthCountsCharactersAndCutsWhatIsTyped) {
    box->setMaxLength(4);
    box->openKeyboard();
    EXPECT_EQ(box->typeText("ab"), "ab");
    // Two places are left for three characters of three bytes each: the third is dropped whole,
    // never split inside its bytes.
    EXPECT_EQ(box->typeText("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97"), "\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(box->getText(), "ab\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(box->typeText("z"), "");
    // Takes away a whole character, not one byte, so three remain and just one of the two z fits.
    box->deleteBackward();
    EXPECT_EQ(box->typeText("zz"), "z");
    EXPECT_EQ(box->getText(), "ab\xE4\xBD\xA0z");
}

// The filter drops single characters and keeps the rest of the input: Numeric turns "12a.3" into
// "123", while Decimal keeps the dot as well.
TEST_F(EditBoxTest, InputModesFilterWhatTheKeyboardTypes) {
    struct Row {
        EditBox::InputMode mode;
        const char* typed;
        const char* kept;
    } rows[] = {
        {EditBox::InputMode::Numeric, "12a.3", "123"},
        {EditBox::InputMode::Decimal, "12a.3", "12.3"},
        {EditBox::InputMode::PhoneNumber, "+86 138", "+86138"},
        {EditBox::InputMode::SingleLine, "a\nb", "ab"},
        {EditBox::InputMode::Any, "a\nb", "a\nb"},
    };
    box->openKeyboard();
    for (const Row& row : rows) {
        // Typed text is added to what is there, so each row starts from an empty box.
        box->setText("");
        box->setInputMode(row.mode);
        box->typeText(row.typed);
        EXPECT_EQ(box->getText(), row.kept) << row.typed;
    }
}

TEST_F(EditBoxTest, PasswordsAndPlaceholdersShowInsteadOfTheText) {
    box->setPlaceHolder("HINT");
    EXPECT_EQ(box->getDisplayedText(), "HINT");
    box->setText("ab\xE4\xBD\xA0");
    box->setInputFlag(EditBox::InputFlag::Password);
    // One mark stands for each character: the text has five bytes but three characters. The real
    // text stays readable through getText.
    EXPECT_EQ(box->getDisplayedText(), "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
    EXPECT_EQ(box->getText(), "ab\xE4\xBD\xA0");
}

}  // namespace
