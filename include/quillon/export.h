#ifndef QUILLON_EXPORT_H
#define QUILLON_EXPORT_H
/* What libquillon exports. The library is built with hidden visibility, so
 * only the declarations marked QUILLON_API in quillon.hpp and quillon.h are
 * part of its ABI; its internals stay private to it. */

#if defined(__GNUC__) || defined(__clang__)
#define QUILLON_API __attribute__((visibility("default")))
#else
#define QUILLON_API
#endif

#endif /* QUILLON_EXPORT_H */
