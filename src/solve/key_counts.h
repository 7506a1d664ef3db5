// A count for each 64-bit key, kept in one flat table with open addressing: the search looks a
// key up for every node it makes, and node-based hash containers spread those look-ups over the
// heap.
#pragma once

#include <cstdint>
#include <vector>

namespace solve {

class KeyCounts {
public:
    KeyCounts();

    // Puts `key` in with a count of 0; true when it was not in yet.
    bool insert(uint64_t key);
    // The key's count, 0 for a key not in.
    int count_of(uint64_t key) const;
    // The key's count, the key put in with 0 first when it is not in.
    int& operator[](uint64_t key);
    int64_t size() const { return used_; }

private:
    struct Cell {
        uint64_t key;
        int count;
        bool used;
    };
    // The cell holding `key`, or the free cell where it goes.
    int64_t place(uint64_t key) const;
    void grow();

    std::vector<Cell> cells_;
    int64_t used_ = 0;
};

}  // namespace solve
