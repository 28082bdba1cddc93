// From LLVM 15 on, libc++ reports a failed check of its own (and, built
// without exceptions, what it would have thrown) through this function. Its
// own definition formats the message with vsnprintf, one of the ways the C
// library's printf comes into the module. The page has nowhere to print the
// message to; the program stops at once, as abort() stops it. (Older libc++
// calls abort() itself.)
#if __has_include(<__verbose_abort>)
#include <__verbose_abort>

_LIBCPP_BEGIN_NAMESPACE_STD
void __libcpp_verbose_abort(const char*, ...) { __builtin_trap(); }
_LIBCPP_END_NAMESPACE_STD
#endif
