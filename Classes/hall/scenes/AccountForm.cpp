/*
 * Builds the pieces the account screens are put together from, and turns typed text into what the
 * hall expects. Texts are given as string keys and looked up here, except the message of
 * showDialog, which is shown as passed. addGround, addLabel and showDialog attach what they make
 * to the given layer, while makeBox and textButton return a node that the caller has to place and
 * add. gbk and isAsciiPassword work on the typed text alone and touch no node.
 */
#include "Classes/hall/scenes/AccountForm.h"

#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/ui/CDialogBG.h"
#include "common/ui/CTopBar.h"
#include "common/ui/InfoDialog.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/VisibleRect.h"

using engine::VisibleRect;
using engine::Vec2;

namespace account_form {
namespace {

constexpr engine::Color3B kTitleColour{255, 215, 45};
constexpr engine::Color3B kLabelColour{220, 165, 110};
constexpr engine::Color3B kButtonTextColour{245, 225, 190};
constexpr engine::Color3B kHintColour{133, 133, 133};

const char* text(const char* key) {
    return StringUtils::getStringById(key);
}

}  // namespace

// A visible height of 1080 gives 1080 / 720 = 1.5, so an offset designed as 100 becomes 150 once
// multiplied by this.
float heightFactor() {
    return engine::Director::shared().getVisibleSize().height / kDesignHeight;
}

void addGround(engine::Node* layer, const char* titleKey) {
    engine::Sprite* background = engine::Sprite::create("all_background.jpg");
    background->setPosition(VisibleRect::center());
    // Depth -1 puts the picture behind the bar, panel and title, which are added at the default
    // depth, and behind whatever the screen adds later at 0 or above.
    layer->addChild(background, -1);
    engine::Node* bar = CTopBar::create();
    bar->setPosition(Vec2(0, 0));
    layer->addChild(bar);
    const float width = engine::Director::shared().getVisibleSize().width;
    engine::Node* panel = CDialogBG::Create(engine::Size(width - 50, 560));
    panel->setPosition(Vec2(VisibleRect::center().x, VisibleRect::bottom().y + 308));
    layer->addChild(panel);
    engine::Label* title = engine::Label::create(text(titleKey), "Arial", 42);
    title->setColor(kTitleColour);
    // Anchored at its top centre, the title hangs from a point 25 below the top edge, so a taller
    // font grows downwards and not off the screen.
    title->setAnchorPoint(Vec2(0.5f, 1));
    title->setPosition(Vec2(VisibleRect::center().x, VisibleRect::top().y - 25));
    layer->addChild(title);
}

engine::Label* addLabel(engine::Node* layer, const char* key, Vec2 at) {
    engine::Label* label = engine::Label::create(text(key), "Arial", 36);
    label->setColor(kLabelColour);
    label->setAnchorPoint(Vec2(1, 0.5f));
    label->setPosition(at);
    layer->addChild(label);
    return label;
}

// The delegate is handed to the box as it is; the screen that passes itself has to keep the two
// lifetimes in step.
engine::EditBox* makeBox(const char* hintKey, bool password, engine::EditBoxDelegate* delegate) {
    engine::EditBox* box = engine::EditBox::create(engine::Size(354, 56),
                                                   engine::Scale9Sprite::create("all_editbox.png"));
    box->setAnchorPoint(Vec2(0, 0.5f));
    box->setPlaceHolder(text(hintKey));
    box->setFont("Arial", 26);
    box->setFontColor(engine::Color3B{0, 0, 0});
    box->setPlaceholderFontColor(kHintColour);
    box->setMaxLength(kBoxLength);
    box->setReturnType(engine::EditBox::ReturnType::Done);
    box->setMargins(18, 0);
    if (password) {
        box->setInputFlag(engine::EditBox::InputFlag::Password);
        box->setInputMode(engine::EditBox::InputMode::SingleLine);
    }
    box->setDelegate(delegate);
    return box;
}

engine::MenuItem* textButton(const char* normal, const char* selected, const char* textKey,
                             float fontSize, engine::MenuItem::Callback callback) {
    engine::MenuItem* item = engine::MenuItemImage::create(normal, selected, std::move(callback));
    engine::Label* label = engine::Label::create(text(textKey), "Arial", fontSize);
    label->setColor(kButtonTextColour);
    const engine::Size size = item->getContentSize();
    // The label is a child of the button, so its position is in the button's own coordinates: half
    // the picture's size is the middle, wherever the button stands.
    label->setPosition(Vec2(size.width / 2, size.height / 2));
    item->addChild(label);
    return item;
}

void showDialog(engine::Node* layer, const char* message, OnPositiveClickListener* positive,
                OnNegativeClickListener* negative) {
    // The old dialog goes first, so the tag stands for one dialog at a time. If the new one can't
    // be made, the layer is left with none.
    layer->removeChildByTag(kDialogTag);
    InfoDialog* dialog = InfoDialog::create(message, positive, negative);
    if (!dialog) return;
    dialog->setPosition(Vec2(0, 0));
    layer->addChild(dialog, kDialogZ, kDialogTag);
}

std::string gbk(const std::string& utf8) {
    return Charset::convert(2, utf8.c_str(), static_cast<int>(utf8.size()));
}

bool isAsciiPassword(const std::string& typed) {
    // A Chinese character takes three bytes in UTF-8 and two in GBK, so a differing length shows
    // text beyond ASCII. The loop is still needed: it refuses spaces and punctuation, and also
    // letters such as Greek ones, which take two bytes in both encodings. It finds nothing to
    // refuse in an empty text, so a minimum length is the caller's check.
    if (gbk(typed).size() != typed.size()) return false;
    for (unsigned char c : typed) {
        const bool letterOrDigit =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letterOrDigit) return false;
    }
    return true;
}

}  // namespace account_form
