// Copies for the C and C++ libraries, which were built without WebAssembly's
// bulk-memory instructions: their own memcpy is a kilobyte of loops that
// memory.copy does in one instruction. (Code built here copies with
// memory.copy already.)
#include <cstddef>

extern "C" void* memcpy(void* __restrict destination, const void* __restrict source, std::size_t size) {
  __builtin_memcpy(destination, source, size);  // memory.copy, not a call
  return destination;
}
