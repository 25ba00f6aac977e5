#include "engine/entity_pool.hpp"

#include <sys/mman.h>

#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENTITY_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENTITY_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENTITY_POOL_POISON(p, n) ((void)(p), (void)(n))
#define ENTITY_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

constexpr std::size_t kLine = 64, kLargest = 4096;
// Slabs start small, so a room of a few instances costs little, and double up to the size of a huge page.
constexpr std::size_t kFirstSlab = std::size_t{64} << 10, kHugePage = std::size_t{2} << 20;

struct Pool {
    std::mutex lock;
    void* free[kLargest / kLine + 1] = {};  // freed blocks by size in lines, each holding the next
    char* next = nullptr;
    char* end = nullptr;
    std::size_t slab = kFirstSlab;
    void* last_slab = nullptr;  // each slab's last line holds the one before: all are kept for the process's life
};

// Never destroyed: an entity may be freed by another static's destructor at exit.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

std::size_t lines_of(std::size_t size) { return (size + kLine - 1) / kLine; }

}  // namespace

void* entity_allocate(std::size_t size) {
    const std::size_t lines = lines_of(size);
    if (size == 0 || lines * kLine > kLargest) return ::operator new(size, std::align_val_t{kLine});
    const std::size_t bytes = lines * kLine;
    Pool& p = pool();
    std::lock_guard guard(p.lock);
    if (void* block = p.free[lines]) {
        ENTITY_POOL_UNPOISON(block, bytes);
        p.free[lines] = *static_cast<void**>(block);
        return block;
    }
    if (static_cast<std::size_t>(p.end - p.next) < bytes) {
        // The tail of the old slab, under one block, stays unused.
        auto* slab = static_cast<char*>(std::aligned_alloc(p.slab == kHugePage ? kHugePage : kLine, p.slab));
        if (!slab) throw std::bad_alloc();
        if (p.slab == kHugePage) madvise(slab, p.slab, MADV_HUGEPAGE);
        p.next = slab;
        p.end = slab + p.slab - kLine;
        *reinterpret_cast<void**>(p.end) = p.last_slab;
        p.last_slab = slab;
        ENTITY_POOL_POISON(slab, p.slab - kLine);
        if (p.slab < kHugePage) p.slab *= 2;
    }
    void* block = p.next;
    p.next += bytes;
    ENTITY_POOL_UNPOISON(block, bytes);
    return block;
}

void entity_free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t lines = lines_of(size);
    if (size == 0 || lines * kLine > kLargest) {
        ::operator delete(block, size, std::align_val_t{kLine});
        return;
    }
    Pool& p = pool();
    std::lock_guard guard(p.lock);
    *static_cast<void**>(block) = p.free[lines];
    p.free[lines] = block;
    ENTITY_POOL_POISON(block, lines * kLine);
}

}  // namespace engine
