// scratch.cpp -- the per-thread limb stack behind Scratch (scratch.h): a list of blocks, each
// at least twice the size of the one before, of which the frames use a prefix.
#include "bigdecimal/scratch.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace big {

namespace {

struct Block {
    std::unique_ptr<Limb[]> limbs;
    std::size_t size;
};

struct Arena {
    std::vector<Block> blocks;
    std::size_t block = 0;  // the block being filled
    std::size_t used = 0;   // limbs of it handed out
};

thread_local Arena arena;

}  // namespace

Scratch::Scratch() : block_(arena.block), used_(arena.used) {}

Scratch::~Scratch() {
    arena.block = block_;
    arena.used = used_;
}

Limb* Scratch::take(std::size_t n) {
    Arena& a = arena;
    while (a.block < a.blocks.size()) {
        Block& b = a.blocks[a.block];
        if (b.size - a.used >= n) {
            Limb* p = b.limbs.get() + a.used;
            a.used += n;
            return p;
        }
        ++a.block;
        a.used = 0;
    }
    const std::size_t last = a.blocks.empty() ? 0 : a.blocks.back().size;
    const std::size_t size = std::max<std::size_t>({n, 2 * last, 4096});
    a.blocks.push_back(Block{std::make_unique_for_overwrite<Limb[]>(size), size});
    a.block = a.blocks.size() - 1;
    a.used = n;
    return a.blocks.back().limbs.get();
}

}  // namespace big
