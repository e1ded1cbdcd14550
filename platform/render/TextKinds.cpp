// The kinds that set text: labels and the text of edit boxes.
#include <string>

#include "platform/engine/EditBox.h"
#include "platform/engine/Label.h"
#include "platform/render/NodeKinds.h"
#include "platform/render/Painter.h"
#include "platform/render/TextPainter.h"

namespace render {

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};

std::string joinedLines(const engine::Label& label) {
    std::string text;
    for (const std::string& line : label.getLines()) {
        if (&line != &label.getLines().front()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace

// The label's own lines (as the metrics rule broke them) fill the box that rule gave the label,
// so the text shows on the lines the layout counted; the label's colour is its tint.
void drawLabel(const engine::Label& label, Painter& painter) {
    TextBlock block;
    block.text = joinedLines(label);
    block.fontSize = label.getFontSize();
    block.box = label.getContentSize();
    block.alignH = label.getHorizontalAlignment();
    block.alignV = label.getVerticalAlignment();
    TextPainter::draw(block, kWhite, painter);
}

// The text (or the placeholder) in one line between the margins, centred in height; the
// background is a child and draws itself.
void drawEditBox(const engine::EditBox& box, Painter& painter) {
    bool empty = box.getText().empty();
    engine::Size size = box.getContentSize();
    TextBlock block;
    block.text = box.getDisplayedText();
    block.fontSize = empty ? box.getPlaceholderFontSize() : box.getFontSize();
    block.box = engine::Size(size.width - box.getLeftMargin() - box.getRightMargin(), size.height);
    block.alignV = engine::TextVAlignment::Center;
    if (block.box.width <= 0) return;
    painter.inOffset(engine::Vec2(box.getLeftMargin(), 0), [&] {
        TextPainter::draw(block, empty ? box.getPlaceholderFontColor() : box.getFontColor(),
                          painter);
    });
}

}  // namespace render
