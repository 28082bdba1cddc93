// The page's memory allocator, in place of the C library's general-purpose
// one, which is about a seventh of the module's code. The program's needs are
// simple: a few small objects that live as long as the page, and texts that
// come and go, up to a pasted mebibyte or more. So blocks come in sizes of a
// power of two, each size with a list of freed blocks to hand out again, and
// new blocks are cut from the end of the heap, which grows the memory when it
// reaches its end. Memory is never given back, which a WebAssembly memory
// cannot do anyway.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {
extern unsigned char __heap_base;

namespace {

constexpr std::size_t PageSize = 65536;
constexpr unsigned SmallestClass = 4;  // 16 bytes
constexpr unsigned ClassCount = 32;    // up to 2 GiB, all a 32-bit memory holds

// Sits in front of each block; 16 bytes keep the block as aligned as
// max_align_t asks.
struct alignas(16) TBlockHeader {
  unsigned Class;
};

struct TFreeBlock {
  TFreeBlock* Next;
};

TFreeBlock* FreeBlocks[ClassCount];
std::uintptr_t HeapEnd;  // where the next new block starts; 0 until the first

unsigned ClassOf(std::size_t size) {
  unsigned sizeClass = SmallestClass;
  while (sizeClass < ClassCount && (std::size_t{1} << sizeClass) < size) ++sizeClass;
  return sizeClass;
}

TBlockHeader* HeaderOf(void* block) { return static_cast<TBlockHeader*>(block) - 1; }

// A block cut from the end of the heap whose start is a multiple of
// `alignment`, a power of two of at least 16.
void* NewBlock(unsigned sizeClass, std::uintptr_t alignment = 16) {
  if (HeapEnd == 0) HeapEnd = reinterpret_cast<std::uintptr_t>(&__heap_base);
  const std::uintptr_t blockStart = (HeapEnd + sizeof(TBlockHeader) + alignment - 1) & ~(alignment - 1);
  if (blockStart < HeapEnd) return nullptr;
  HeapEnd = blockStart - sizeof(TBlockHeader);
  const std::uintptr_t memoryEnd = __builtin_wasm_memory_size(0) * PageSize;
  const std::uintptr_t blockSize = sizeof(TBlockHeader) + (std::uintptr_t{1} << sizeClass);
  if (blockSize > UINTPTR_MAX - HeapEnd) return nullptr;
  const std::uintptr_t blockEnd = HeapEnd + blockSize;
  if (blockEnd > memoryEnd) {
    const std::uintptr_t pages = (blockEnd - memoryEnd + PageSize - 1) / PageSize;
    if (__builtin_wasm_memory_grow(0, pages) == SIZE_MAX) return nullptr;
  }
  auto* header = reinterpret_cast<TBlockHeader*>(HeapEnd);
  header->Class = sizeClass;
  HeapEnd = blockEnd;
  return header + 1;
}

}  // namespace

void* malloc(std::size_t size) {
  const unsigned sizeClass = ClassOf(size);
  if (sizeClass >= ClassCount) {
    errno = ENOMEM;
    return nullptr;
  }
  if (TFreeBlock* block = FreeBlocks[sizeClass]) {
    FreeBlocks[sizeClass] = block->Next;
    return block;
  }
  void* block = NewBlock(sizeClass);
  if (block == nullptr) errno = ENOMEM;
  return block;
}

void free(void* block) {
  if (block == nullptr) return;
  const unsigned sizeClass = HeaderOf(block)->Class;
  auto* freed = static_cast<TFreeBlock*>(block);
  freed->Next = FreeBlocks[sizeClass];
  FreeBlocks[sizeClass] = freed;
}

void* calloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) {
    errno = ENOMEM;
    return nullptr;
  }
  void* block = malloc(count * size);
  if (block != nullptr) std::memset(block, 0, count * size);
  return block;
}

void* realloc(void* block, std::size_t size) {
  if (block == nullptr) return malloc(size);
  const std::size_t capacity = std::size_t{1} << HeaderOf(block)->Class;
  if (size <= capacity) return block;
  void* moved = malloc(size);
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, block, capacity);
  free(block);
  return moved;
}

// Freed blocks may start anywhere a multiple of 16: a larger alignment is
// always a new block.
int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  const unsigned sizeClass = ClassOf(size);
  void* aligned = nullptr;
  if (sizeClass < ClassCount) aligned = alignment <= 16 ? malloc(size) : NewBlock(sizeClass, alignment);
  if (aligned == nullptr) return ENOMEM;
  *block = aligned;
  return 0;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  void* block = nullptr;
  const int error = posix_memalign(&block, alignment, size);
  if (error != 0) errno = error;
  return block;
}

// The names by which the C library asks for memory itself (its list of
// functions to call at exit, for one): its allocator must not come in beside
// this one.
void* __libc_malloc(std::size_t size) { return malloc(size); }
void* __libc_calloc(std::size_t count, std::size_t size) { return calloc(count, size); }
void __libc_free(void* block) { free(block); }

}  // extern "C"
