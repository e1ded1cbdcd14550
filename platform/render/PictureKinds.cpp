// The kinds that show pictures: sprites, 9-slice sprites, progress timers and render textures.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "platform/engine/ProgressTimer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/Canvas.h"
#include "platform/render/NodeKinds.h"
#include "platform/render/Painter.h"
#include "platform/render/Picture.h"

namespace render {

namespace {

engine::Rect contentBox(const engine::Node& node) {
    return engine::Rect(engine::Vec2(), node.getContentSize());
}

// The three spans of one axis: the low cap, the middle and the high cap.
struct Spans {
    float at[4];
};

Spans cut(float start, float length, float capLow, float capHigh) {
    return {{start, start + capLow, start + length - capHigh, start + length}};
}

// The nine pieces, each source piece onto its target piece.
void paintNine(const Painter& painter, cairo_surface_t* picture, const Spans& srcX,
               const Spans& srcY, const Spans& dstX, const Spans& dstY) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            engine::Rect source(srcX.at[column], srcY.at[row],
                                srcX.at[column + 1] - srcX.at[column],
                                srcY.at[row + 1] - srcY.at[row]);
            engine::Rect target(dstX.at[column], dstY.at[row],
                                dstX.at[column + 1] - dstX.at[column],
                                dstY.at[row + 1] - dstY.at[row]);
            painter.paintPicture(picture, source, target);
        }
    }
}

}  // namespace

// A sprite of an image texture shows its rectangle of the image's pixels.
// A picture the assets lack shows as a placeholder with its name; a sprite that names no
// picture at all (a holder of other sprites: a bubble's background, a number label) shows
// nothing.
void drawMissing(Painter& painter, const engine::Rect& box, const std::string& frame,
                 const std::string& textureKey) {
    if (frame.empty() && textureKey.empty()) return;
    painter.drawPlaceholder(box, frame.empty() ? textureKey : frame);
}

void drawImageSprite(const engine::Sprite& sprite, const engine::Texture2D& texture,
                     Painter& painter) {
    engine::Size size = texture.getContentSize();
    Canvas picture(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture.loadRgba(*texture.getPixels())) return;
    painter.drawPicture(picture.surface(), sprite.getTextureRect(), contentBox(sprite),
                        sprite.isFlipX(), sprite.isFlipY());
}

void drawSprite(const engine::Sprite& sprite, Painter& painter) {
    engine::Rect box = contentBox(sprite);
    if (box.size.width <= 0 || box.size.height <= 0 || painter.isOutside(box)) return;
    if (const engine::Texture2D* image = sprite.getImageTexture()) {
        if (painter.surveying()) return;  // its picture is made for each drawing
        return drawImageSprite(sprite, *image, painter);
    }
    const std::string& frame = sprite.getDisplayFrameName();
    Picture picture = Picture::find(frame, sprite.getTextureKey(), sprite.getTextureRect());
    if (!picture.surface) return drawMissing(painter, box, frame, sprite.getTextureKey());
    const engine::Texture2D* texture = sprite.getTexture();
    if (frame.empty() && texture &&
        texture->getTexParams().wrapS == engine::Texture2D::Wrap::Repeat) {
        return painter.tilePicture(picture.surface, box);
    }
    painter.drawPicture(picture.surface, picture.source, box, sprite.isFlipX(), sprite.isFlipY());
}

// The caps keep their size; the edges and the centre stretch. Caps larger than the box
// shrink in proportion.
void drawScale9(const engine::Scale9Sprite& sprite, Painter& painter) {
    engine::Rect box = contentBox(sprite);
    if (box.size.width <= 0 || box.size.height <= 0 || painter.isOutside(box)) return;
    const std::string& frame = sprite.getFrameName();
    Picture picture = Picture::find(frame, sprite.getTextureKey(), sprite.getTextureRect());
    if (!picture.surface) return drawMissing(painter, box, frame, sprite.getTextureKey());
    engine::Size original = sprite.getOriginalSize();
    engine::Rect caps = sprite.getEffectiveCapInsets();
    float left = caps.minX(), right = original.width - caps.maxX();
    float bottom = original.height - caps.maxY(), top = caps.minY();
    float shrinkX = std::min(1.0f, box.size.width / std::max(left + right, 1e-3f));
    float shrinkY = std::min(1.0f, box.size.height / std::max(top + bottom, 1e-3f));
    engine::Vec2 k = picture.pixelsPerPoint();
    Spans srcX = cut(picture.source.minX(), picture.source.size.width, left * k.x, right * k.x);
    Spans srcY = cut(picture.source.minY(), picture.source.size.height, top * k.y, bottom * k.y);
    // In picture space the destination runs top to bottom as the source does.
    Spans dstX = cut(0, box.size.width, left * shrinkX, right * shrinkX);
    Spans dstY = cut(0, box.size.height, top * shrinkY, bottom * shrinkY);
    std::vector<double> key;
    for (const Spans* spans : {&srcX, &srcY, &dstX, &dstY}) {
        key.insert(key.end(), std::begin(spans->at), std::end(spans->at));
    }
    painter.asOneCachedLayer(box, std::move(key), picture.surface, [&](Painter& layer) {
        layer.inPictureSpace(box, false, false, [&] {
            paintNine(layer, picture.surface, srcX, srcY, dstX, dstY);
        });
    });
}

// A bar shows the part of the sprite that grows from the midpoint along the change rate's
// axes; a radial timer a sector swept from twelve o'clock.
void drawProgress(const engine::ProgressTimer& timer, Painter& painter) {
    const engine::Sprite* sprite = timer.getSprite();
    if (!sprite) return;
    engine::Size size = sprite->getContentSize();
    float done = std::clamp(timer.getPercentage(), 0.0f, 100.0f) / 100;
    if (done <= 0 || size.width <= 0 || size.height <= 0) return;
    cairo_t* cr = painter.context();
    cairo_save(cr);
    engine::Vec2 mid(timer.getMidpoint().x * size.width, timer.getMidpoint().y * size.height);
    if (timer.getType() == engine::ProgressTimer::Type::Bar) {
        engine::Vec2 rate = timer.getBarChangeRate();
        float w = size.width * (1 - rate.x * (1 - done));
        float h = size.height * (1 - rate.y * (1 - done));
        float x = std::clamp(mid.x - w * timer.getMidpoint().x, 0.0f, size.width - w);
        float y = std::clamp(mid.y - h * timer.getMidpoint().y, 0.0f, size.height - h);
        cairo_rectangle(cr, x, y, w, h);
    } else {
        // y is up: twelve o'clock is +pi/2, and clockwise runs towards smaller angles.
        double start = M_PI / 2, sweep = 2 * M_PI * done;
        double radius = std::hypot(size.width, size.height);
        cairo_move_to(cr, mid.x, mid.y);
        if (timer.isReverseDirection()) {
            cairo_arc(cr, mid.x, mid.y, radius, start, start + sweep);
        } else {
            cairo_arc_negative(cr, mid.x, mid.y, radius, start, start - sweep);
        }
        cairo_close_path(cr);
    }
    cairo_clip(cr);
    drawSprite(*sprite, painter);
    cairo_restore(cr);
}

// A render texture placed in the scene shows its picture.
void drawRenderTexture(const engine::RenderTexture& texture, Painter& painter) {
    Canvas picture(static_cast<int>(texture.getWidth()), static_cast<int>(texture.getHeight()));
    if (!picture.loadRgba(texture.getPixels())) return;
    engine::Rect whole(0, 0, static_cast<float>(picture.width()),
                       static_cast<float>(picture.height()));
    painter.drawPicture(picture.surface(), whole, contentBox(texture));
}

}  // namespace render
