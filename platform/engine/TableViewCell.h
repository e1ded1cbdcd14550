#pragma once

#include "platform/engine/Node.h"

namespace engine {

// A row (or column) of a table view; its index is the data source's index it shows.
//
// Main thread only.
class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = ~0u;

    static TableViewCell* create() { return createDefault<TableViewCell>(); }
    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    void reset() { idx_ = kInvalidIndex; }

private:
    unsigned idx_ = kInvalidIndex;
};

}  // namespace engine
