/*
 * Keeps a label's wrapped lines and content size in step with its text, font size and box. The
 * public ways to create a label end in initWithString, which stores all the fields before a single
 * layout. Later changes to the text, font size or box store the new value and then lay out again.
 */
#include "platform/engine/Label.h"

#include "platform/engine/TextMetrics.h"

namespace engine {

Label* Label::create() {
    return createDefault<Label>();
}

Label* Label::create(const std::string& text, const std::string& font, float fontSize) {
    return create(text, font, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& font, float fontSize,
                     Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    return finishCreate(
        label, label->initWithString(text, font, fontSize, dimensions, hAlignment, vAlignment));
}

bool Label::init() {
    return initWithString("", "Arial", 12, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

bool Label::initWithString(const std::string& text, const std::string& font, float fontSize,
                           Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    font_ = font;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    // An equal text skips the wrapping; the setters for font size and box lay out regardless.
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    layout();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    layout();
}

void Label::layout() {
    lines_ = TextMetrics::wrap(text_, fontSize_, dimensions_.width);
    Size text = TextMetrics::measure(text_, fontSize_, dimensions_.width);
    // Width and height are chosen separately: a box of 200 by 0 gives a label 200 wide and as tall
    // as the measured text.
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : text.width,
                        dimensions_.height > 0 ? dimensions_.height : text.height));
}

}  // namespace engine
