// The library's allocation without the C++ exception machinery, which would make Zanto.dll
// half again as large: the library throws nothing and catches nothing, so running out of memory
// in a string, or a string longer than it can be, ends the process as an uncaught throw would.
#include <cstddef>
#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) std::abort();
  return p;
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// Called by the standard strings' own checks.
namespace std {
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
}  // namespace std
