#pragma once

#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A text in one font and size, in the node's colour. Without a box the label is as large as
// its text; with a box width the text wraps in it; with a box height the label is that tall
// (the text aligned in it vertically), else as tall as its lines. Sizes follow TextMetrics.
//
// A renderer reads the text, the wrapped lines, the font, size, box, alignments and colour.
//
// Main thread only.
class Label : public Node {
public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& font, float fontSize);
    static Label* create(const std::string& text, const std::string& font, float fontSize,
                         Size dimensions, TextHAlignment hAlignment,
                         TextVAlignment vAlignment = TextVAlignment::Top);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& font, float fontSize,
                        Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    const std::string& getString() const { return text_; }
    virtual void setString(const std::string& text);
    const std::string& getFontName() const { return font_; }
    void setFontName(const std::string& font) { font_ = font; }
    float getFontSize() const { return fontSize_; }
    void setFontSize(float size);
    Size getDimensions() const { return dimensions_; }
    void setDimensions(Size dimensions);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    const std::vector<std::string>& getLines() const { return lines_; }

private:
    void layout();

    std::string text_;
    std::string font_ = "Arial";
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    std::vector<std::string> lines_;
};

}  // namespace engine
