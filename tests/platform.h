#ifndef TESTS_PLATFORM_H
#define TESTS_PLATFORM_H

// The two things the tests do differently on Windows, where mingw's C runtime names them
// otherwise, and in the browser: floating-point traps and a locale-independent strtod.

#include <cfenv>
#include <clocale>
#include <cstdlib>

#ifdef _WIN32
#include <xmmintrin.h>
#endif

// From now on an invalid floating-point operation kills the process. WebAssembly has no
// floating-point traps: there the results' own checks must catch a NaN.
inline void enableInvalidOperationTraps()
{
#if defined(_WIN32)
    std::feclearexcept(FE_ALL_EXCEPT);
    _mm_setcsr(_mm_getcsr() & ~_MM_MASK_INVALID);
#elif !defined(__EMSCRIPTEN__)
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_INVALID);
#endif
}

inline void disableInvalidOperationTraps()
{
#if defined(_WIN32)
    _mm_setcsr(_mm_getcsr() | _MM_MASK_INVALID);
#elif !defined(__EMSCRIPTEN__)
    fedisableexcept(FE_INVALID);
#endif
}

// strtod with "." as the decimal separator, whatever the process's locale.
inline double strtodInCLocale(const char *text)
{
#ifdef _WIN32
    static const _locale_t cLocale = _create_locale(LC_ALL, "C");
    return _strtod_l(text, nullptr, cLocale);
#else
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(text, nullptr, cLocale);
#endif
}

#endif // TESTS_PLATFORM_H
