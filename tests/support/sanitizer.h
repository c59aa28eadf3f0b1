#pragma once
// ZZ_ADDRESS_SANITIZER is defined when this is built with AddressSanitizer
// (GCC's and clang's ways of saying so), under which a process cannot live
// under an address space limit.
#if defined(__SANITIZE_ADDRESS__)
#define ZZ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZZ_ADDRESS_SANITIZER 1
#endif
#endif
