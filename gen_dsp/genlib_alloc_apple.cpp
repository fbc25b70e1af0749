// The macOS deliverable allocates every object of its own through these: they never throw, and a
// failed allocation answers null. Other builds keep the standard operators (a replacement there
// would also take over the test framework's allocator).
#ifdef __APPLE__

#include <cstdlib>
#include <new>

void* operator new(std::size_t size) { return std::malloc(size); }
void* operator new[](std::size_t size) { return std::malloc(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }

#endif
