#pragma once

// Told when a panel of the table is touched: a seat's plate (its chair) or a small panel (its
// tag). The table scenes implement it; the panels keep it without owning it.
class PlaneDelegate {
public:
    virtual ~PlaneDelegate() = default;
    virtual void planeDidTouched(int tag) = 0;
};
