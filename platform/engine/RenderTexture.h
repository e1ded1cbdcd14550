#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

class Image;

// An off-screen picture of a given size that nodes are drawn into (`begin`, `visit` of the
// nodes, `end`) and that can be saved as a PNG file. The drawing belongs to the renderer,
// which installs itself as the painter; without one the picture stays the clear colour
// (transparent unless set).
//
// Main thread only.
class RenderTexture : public Node {
public:
    // Paints a node (and its children) into RGBA pixels of the given size, rows top to bottom.
    using Painter = std::function<void(Node* node, std::vector<uint8_t>& rgba, unsigned width,
                                       unsigned height)>;
    static void setPainter(Painter painter);

    static RenderTexture* create(unsigned width, unsigned height);

    unsigned getWidth() const { return width_; }
    unsigned getHeight() const { return height_; }
    void setClearColor(Color4B color) { clearColor_ = color; }
    void clear(Color4B color);
    void begin();
    // Draws the node into the picture (between begin and end).
    void visit(Node* node);
    void end();
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    // The picture read back as an image (rows top to bottom), autoreleased.
    Image* newImage() const;

    // Saves the picture as PNG; a relative name goes into the writable folder. False when the
    // file cannot be written.
    bool saveToFile(const std::string& name);
    std::string getSavedPath(const std::string& name) const;

private:
    bool initWithSize(unsigned width, unsigned height);

    unsigned width_ = 0;
    unsigned height_ = 0;
    Color4B clearColor_{0, 0, 0, 0};
    std::vector<uint8_t> pixels_;
    bool drawing_ = false;
};

}  // namespace engine
