#pragma once
#include <cstddef>

namespace engine {

// Memory for entities: blocks of whole cache lines carved in turn from large slabs, with no
// allocator header between them, so a room's instances lie packed in the order they were made and
// a pass over all of them reads fewer pages. A freed block is reused by the next entity of its size.
// Sizes above a few kilobytes go to the global allocator.
void* entity_allocate(std::size_t size);
void entity_free(void* p, std::size_t size) noexcept;

}  // namespace engine
