#include "solve/key_counts.h"

namespace solve {

namespace {

constexpr int64_t FIRST_CELLS = 1024;

// Keys may share their low bits; the cell is taken from all of them.
uint64_t spread(uint64_t key)
{
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return key;
}

}  // namespace

KeyCounts::KeyCounts() : cells_(FIRST_CELLS, Cell{0, 0, false}) {}

int64_t KeyCounts::place(uint64_t key) const
{
    const uint64_t mask = cells_.size() - 1;
    for (uint64_t at = spread(key) & mask;; at = (at + 1) & mask)
        if (!cells_[at].used || cells_[at].key == key) return static_cast<int64_t>(at);
}

void KeyCounts::grow()
{
    std::vector<Cell> old(cells_.size() * 2, Cell{0, 0, false});
    old.swap(cells_);
    for (const Cell& c : old)
        if (c.used) cells_[place(c.key)] = c;
}

bool KeyCounts::insert(uint64_t key)
{
    const int64_t at = place(key);
    if (cells_[at].used) return false;
    // Kept at most half full, so that a look-up meets a free cell soon.
    if ((used_ + 1) * 2 > static_cast<int64_t>(cells_.size())) {
        grow();
        return insert(key);
    }
    cells_[at] = Cell{key, 0, true};
    ++used_;
    return true;
}

int KeyCounts::count_of(uint64_t key) const
{
    const Cell& c = cells_[place(key)];
    return c.used ? c.count : 0;
}

int& KeyCounts::operator[](uint64_t key)
{
    insert(key);
    return cells_[place(key)].count;
}

}  // namespace solve
