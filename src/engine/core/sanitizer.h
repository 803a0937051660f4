// Tells code whether this build runs under the address sanitizer, which g++ says by a macro and clang by a feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define JADEGATE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JADEGATE_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef JADEGATE_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#else
// Without the address sanitizer these mark nothing.
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif
