#pragma once

// Counts the allocations of a whole test program, by replacing the global operator new and delete. Include this in
// one source file of the program only.

#include <cstdlib>
#include <limits>
#include <new>

namespace support {

/// How many blocks this thread has asked for so far.
inline thread_local long allocations = 0;

/// From which count on this thread's allocations fail, as they do where memory has run out: all but small blocks, such
/// as an error's message, for which what a failed step lets go again leaves room.
inline thread_local long failingFrom = std::numeric_limits<long>::max();
constexpr std::size_t smallBlock = 128;

} // namespace support

// They are kept out of line, where no compiler pairs `free` with `new`.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    const bool fails = ++support::allocations >= support::failingFrom && size > support::smallBlock;
    return fails ? nullptr : std::malloc(size);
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
