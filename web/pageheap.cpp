// The page's memory allocator. The calculator holds a few short texts and a history of them,
// so a general allocator's code would outweigh everything it ever hands out: blocks come in
// powers of two, each freed block waits on the list of its size for the next request of that
// size, and new blocks are cut from the end of the heap, which grows as WebAssembly memory does.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The end of the program's own data, where the linker lets the heap begin.
extern "C" char __heap_base;

namespace {

// Each block starts with its size class, in room that keeps what follows aligned for any type.
constexpr std::size_t headerSize = 16;
constexpr int smallestClass = 5; // 32 bytes: the header and room for two pointers
// Blocks up to 1 GB; WebAssembly's 32-bit memory cannot hold two of the next size.
constexpr int classCount = 31;
constexpr std::size_t pageSize = 65536;

struct FreeBlock
{
    FreeBlock *next;
};

FreeBlock *freeBlocks[classCount];
std::uintptr_t heapEnd;

std::size_t classSize(int sizeClass)
{
    return std::size_t(1) << sizeClass;
}

// The smallest class that holds the size and the header, or classCount when none does.
int classFor(std::size_t size)
{
    int sizeClass = smallestClass;
    while (sizeClass < classCount && classSize(sizeClass) - headerSize < size)
        ++sizeClass;
    return sizeClass;
}

// A new block from the end of the heap, growing the memory as needed, or null when it cannot.
void *takeFromHeapEnd(std::size_t size)
{
    if (heapEnd == 0)
        heapEnd
            = (reinterpret_cast<std::uintptr_t>(&__heap_base) + headerSize - 1) & ~(headerSize - 1);
    const std::uintptr_t memoryEnd = __builtin_wasm_memory_size(0) * pageSize;
    if (size > memoryEnd - heapEnd) {
        const std::size_t missingPages = (size - (memoryEnd - heapEnd) + pageSize - 1) / pageSize;
        if (__builtin_wasm_memory_grow(0, missingPages) == std::size_t(-1))
            return nullptr;
    }
    void *block = reinterpret_cast<void *>(heapEnd);
    heapEnd += size;
    return block;
}

int &sizeClassOf(void *memory)
{
    return *reinterpret_cast<int *>(static_cast<char *>(memory) - headerSize);
}

} // namespace

extern "C" {

void *malloc(std::size_t size)
{
    const int sizeClass = classFor(size);
    if (sizeClass == classCount) {
        errno = ENOMEM;
        return nullptr;
    }
    char *block;
    if (FreeBlock *reused = freeBlocks[sizeClass]) {
        freeBlocks[sizeClass] = reused->next;
        block = reinterpret_cast<char *>(reused);
    } else {
        block = static_cast<char *>(takeFromHeapEnd(classSize(sizeClass)));
        if (!block) {
            errno = ENOMEM;
            return nullptr;
        }
    }
    *reinterpret_cast<int *>(block) = sizeClass;
    return block + headerSize;
}

void free(void *memory)
{
    if (!memory)
        return;
    const int sizeClass = sizeClassOf(memory);
    auto *freed = reinterpret_cast<FreeBlock *>(static_cast<char *>(memory) - headerSize);
    freed->next = freeBlocks[sizeClass];
    freeBlocks[sizeClass] = freed;
}

void *calloc(std::size_t count, std::size_t size)
{
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    void *memory = malloc(count * size);
    if (memory)
        std::memset(memory, 0, count * size);
    return memory;
}

void *realloc(void *memory, std::size_t size)
{
    if (!memory)
        return malloc(size);
    const std::size_t room = classSize(sizeClassOf(memory)) - headerSize;
    if (size <= room)
        return memory;
    void *moved = malloc(size);
    if (moved) {
        std::memcpy(moved, memory, room);
        free(memory);
    }
    return moved;
}

// Every block is aligned for any type already; a wider alignment is never asked for here.
void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    if (alignment > headerSize) {
        errno = EINVAL;
        return nullptr;
    }
    return malloc(size);
}

int posix_memalign(void **memory, std::size_t alignment, std::size_t size)
{
    if (alignment > headerSize)
        return EINVAL;
    *memory = malloc(size);
    return *memory ? 0 : ENOMEM;
}

} // extern "C"

// The names the C library's own parts call the allocator by.
extern "C" {

void *__libc_malloc(std::size_t size)
{
    return malloc(size);
}

void __libc_free(void *memory)
{
    free(memory);
}

void *emscripten_builtin_malloc(std::size_t size)
{
    return malloc(size);
}

void emscripten_builtin_free(void *memory)
{
    free(memory);
}

} // extern "C"
