#pragma once

#include <string>
#include <unordered_map>

#include "platform/render/TextPainter.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace render {

// The pango layouts of the texts drawn lately, kept from frame to frame: setting a text is the
// dear part of drawing it, and most texts stay the same. All share one pango context with the
// font options of every text (unhinted, grey antialiasing); a drawing updates the context to
// its transform first. The cache is emptied when it grows past its bound.
//
// Main thread only.
class TextLayouts {
public:
    static TextLayouts& shared();
    ~TextLayouts();

    // The layout of the block (owned by the cache, valid until the next call).
    PangoLayout* layout(const TextBlock& block);
    PangoContext* context() const { return context_; }

private:
    static constexpr size_t kMaxLayouts = 1024;

    TextLayouts();
    PangoLayout* make(const TextBlock& block) const;
    void clear();

    PangoContext* context_;
    std::unordered_map<std::string, PangoLayout*> layouts_;
};

}  // namespace render
