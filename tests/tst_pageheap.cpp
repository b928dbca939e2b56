// The page's allocator, under node: blocks that are aligned, apart and reused, and a clear
// failure where memory runs out.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Where blocks go, so that the compiler cannot leave out an allocation it sees freed unused.
void *volatile lastBlock;

void *allocate(std::size_t size)
{
    lastBlock = std::malloc(size);
    return lastBlock;
}

bool alignedForAnyType(const void *memory)
{
    return reinterpret_cast<std::uintptr_t>(memory) % alignof(std::max_align_t) == 0;
}

TEST(PageHeap, BlocksAreAlignedAndApart)
{
    std::vector<unsigned char *> blocks;
    for (std::size_t size : {0, 1, 15, 16, 17, 100, 4096, 70000, 1 << 20}) {
        auto *block = static_cast<unsigned char *>(allocate(size));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_TRUE(alignedForAnyType(block)) << size;
        std::memset(block, int(blocks.size()), size);
        blocks.push_back(block);
    }
    // Each block still holds what was written to it: none overlaps another.
    std::size_t index = 0;
    for (std::size_t size : {0, 1, 15, 16, 17, 100, 4096, 70000, 1 << 20}) {
        for (std::size_t at = 0; at < size; ++at)
            ASSERT_EQ(blocks[index][at], index) << size << " at " << at;
        std::free(blocks[index++]);
    }
}

TEST(PageHeap, FreedBlocksAreReusedSoTheHeapStaysBounded)
{
    void *first = allocate(40);
    std::free(first);
    EXPECT_EQ(allocate(40), first);
    std::free(first);
    // A long edit session's texts come and go; the memory does not grow with them.
    const std::size_t pagesBefore = __builtin_wasm_memory_size(0);
    for (int round = 0; round < 100000; ++round)
        std::free(allocate(std::size_t(round % 3000)));
    EXPECT_EQ(__builtin_wasm_memory_size(0), pagesBefore);
}

TEST(PageHeap, CallocClearsAndReallocKeepsTheContents)
{
    auto *cleared = static_cast<unsigned char *>(std::calloc(300, 1));
    ASSERT_NE(cleared, nullptr);
    for (int at = 0; at < 300; ++at)
        ASSERT_EQ(cleared[at], 0);
    std::strcpy(reinterpret_cast<char *>(cleared), "kept");
    auto *moved = static_cast<char *>(std::realloc(cleared, 5000));
    ASSERT_NE(moved, nullptr);
    EXPECT_STREQ(moved, "kept");
    std::free(moved);
}

TEST(PageHeap, ARequestBeyondMemoryFailsClearly)
{
    for (std::size_t size : {std::size_t(-1), std::size_t(1) << 31, std::size_t(3) << 29}) {
        errno = 0;
        EXPECT_EQ(allocate(size), nullptr) << size;
        EXPECT_EQ(errno, ENOMEM) << size;
    }
    errno = 0;
    EXPECT_EQ(std::calloc(std::size_t(1) << 20, std::size_t(1) << 20), nullptr);
    EXPECT_EQ(errno, ENOMEM);
    // The heap goes on serving after a refusal.
    void *after = allocate(64);
    EXPECT_NE(after, nullptr);
    std::free(after);
}

} // namespace
