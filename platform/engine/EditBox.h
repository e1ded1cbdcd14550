#pragma once

#include <string>

#include "platform/engine/Control.h"

namespace engine {

class EditBox;
class Scale9Sprite;

// What an edit box tells its owner.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) = 0;
};

// A one-line text field over a 9-slice background. A tap (a touch lifted inside) opens the
// keyboard: editing begins. While editing, the keyboard types (a test calls `typeText`,
// `deleteBackward` and `pressReturn`): typed text is cut at the maximum length (in
// characters; 0 or less for none) and filtered by the input mode (numeric kinds take digits,
// decimal also ".", phone numbers also "+*#"; single lines drop line breaks); return ends the
// editing (delegate: did end, then return). `setText` sets the text as it is.
//
// A renderer reads the size, background, text or placeholder (`getDisplayedText`, bullets for
// a password), fonts, colours and margins.
//
// Main thread only.
class EditBox : public Control {
public:
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag {
        None,
        Password,
        Sensitive,
        InitialCapsWord,
        InitialCapsSentence,
        InitialCapsAllCharacters
    };
    enum class ReturnType { Default, Done, Send, Search, Go };

    static EditBox* create(Size size, Scale9Sprite* background);
    bool initWithSizeAndBackgroundSprite(Size size, Scale9Sprite* background);
    ~EditBox() override;

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    // What shows: the placeholder when empty, one bullet a character for a password.
    std::string getDisplayedText() const;
    void setFont(const std::string& name, float size);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setFontColor(Color3B color) { fontColor_ = color; }
    Color3B getFontColor() const { return fontColor_; }
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& name, float size);
    const std::string& getPlaceholderFontName() const { return placeholderFont_; }
    float getPlaceholderFontSize() const { return placeholderSize_; }
    void setPlaceholderFontColor(Color3B color) { placeholderColor_ = color; }
    Color3B getPlaceholderFontColor() const { return placeholderColor_; }
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    bool isPassword() const { return inputFlag_ == InputFlag::Password; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }
    void setMargins(float left, float right);
    float getLeftMargin() const { return marginLeft_; }
    float getRightMargin() const { return marginRight_; }
    Scale9Sprite* getBackground() const { return background_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // The keyboard.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return editing_; }
    // Types text at the end while editing; returns what was taken.
    std::string typeText(const std::string& utf8);
    void deleteBackward();
    void pressReturn();

    bool touchBegan(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

private:
    std::string filter(const std::string& utf8) const;

    Scale9Sprite* background_ = nullptr;  // a child
    EditBoxDelegate* delegate_ = nullptr;
    std::string text_;
    std::string placeholder_;
    std::string fontName_ = "Arial";
    float fontSize_ = 20;
    Color3B fontColor_;
    std::string placeholderFont_ = "Arial";
    float placeholderSize_ = 20;
    Color3B placeholderColor_{128, 128, 128};
    int maxLength_ = -1;
    InputMode inputMode_ = InputMode::Any;
    InputFlag inputFlag_ = InputFlag::None;
    ReturnType returnType_ = ReturnType::Default;
    float marginLeft_ = 5;
    float marginRight_ = 5;
    bool editing_ = false;
    bool pressed_ = false;
};

}  // namespace engine
