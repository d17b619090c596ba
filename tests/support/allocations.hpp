#pragma once

// Counts the allocations of a whole test program, by replacing the global operator new and delete. Include this in
// one source file of the program only.

#include <cstdlib>
#include <new>

namespace support {

/// How many blocks this thread has asked for so far.
inline thread_local long allocations = 0;

} // namespace support

// They are kept out of line, where no compiler pairs `free` with `new`.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++support::allocations;
    return std::malloc(size);
}

void* operator new(std::size_t size) {
    if (void* block = operator new(size, std::nothrow))
        return block;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
