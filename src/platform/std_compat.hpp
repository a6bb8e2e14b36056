#pragma once
// The few standard library pieces the browser's C++ library (libc++ 13) lacks,
// under one name everywhere: coroutine types (there only as
// <experimental/coroutine>) and floating-point to_chars/from_chars. Elsewhere
// these are the standard library's own.

#include <charconv>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
namespace crumb::compat {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace crumb::compat
#else
#include <experimental/coroutine>
namespace crumb::compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace crumb::compat
#endif

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Floating-point to_chars/from_chars over the C library, for a standard library
// without them; compiled everywhere so that the desktop's tests hold it to the
// standard library's results.
namespace crumb::compat::fallback {

// strtod with std::from_chars' rules: no leading space or '+', no hexadecimal.
// The browser build runs in the "C" locale, so the decimal point is '.'.
template <typename T, T (*parse)(const char*, char**)>
std::from_chars_result parse_float(const char* first, const char* last, T& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == ' ' || *digits == '+' || *digits == '\t')
        return {first, std::errc::invalid_argument};
    // "0x1" reads as the number 0 followed by other text.
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        last = digits + 1;
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const T v = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
}

inline double strtod_c(const char* s, char** end) {
    return std::strtod(s, end);
}
inline float strtof_c(const char* s, char** end) {
    return std::strtof(s, end);
}

inline std::to_chars_result copy_out(char* first, char* last, const char* text, std::size_t n) {
    if (static_cast<std::size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, text, n);
    return {first + n, std::errc()};
}

// The shortest digits that read back as v, and the decimal exponent of the first.
inline void shortest_digits(double v, std::string& digits, int& exponent) {
    char buf[40];
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    const char* e = std::strchr(buf, 'e');
    exponent = std::atoi(e + 1);
    digits.clear();
    for (const char* p = buf; p != e; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline std::string fixed_text(double value, const std::string& digits, int exponent) {
    std::string s;
    if (exponent < 0) {
        s = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        // A whole number is written with all its digits, exactly as it is held.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        s = buf;
    } else {
        s = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return s;
}

inline std::string scientific_text(const std::string& digits, int exponent) {
    std::string s = digits.substr(0, 1);
    if (digits.size() > 1) s += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return s + e;
}

inline std::to_chars_result shortest(char* first, char* last, double v, bool fixed_only) {
    std::string s;
    if (std::isnan(v)) {
        s = std::signbit(v) ? "-nan" : "nan";
    } else if (std::isinf(v)) {
        s = v < 0 ? "-inf" : "inf";
    } else if (v == 0) {
        s = std::signbit(v) ? "-0" : "0";
    } else {
        std::string digits;
        int exponent = 0;
        shortest_digits(v < 0 ? -v : v, digits, exponent);
        const std::string f = fixed_text(v < 0 ? -v : v, digits, exponent);
        const std::string e = scientific_text(digits, exponent);
        s = (v < 0 ? "-" : "") + (fixed_only || f.size() <= e.size() ? f : e);
    }
    return copy_out(first, last, s.data(), s.size());
}

inline std::from_chars_result from_chars(const char* first, const char* last, double& value) {
    return parse_float<double, strtod_c>(first, last, value);
}
inline std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    return parse_float<float, strtof_c>(first, last, value);
}
// The game reads numbers in the general form only (fixed or with an exponent).
inline std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                         std::chars_format) {
    return from_chars(first, last, value);
}
inline std::to_chars_result to_chars(char* first, char* last, double v) {
    return shortest(first, last, v, false);
}
inline std::to_chars_result to_chars(char* first, char* last, double v, std::chars_format fmt) {
    return shortest(first, last, v, fmt == std::chars_format::fixed);
}
inline std::to_chars_result to_chars(char* first, char* last, double v, std::chars_format fmt,
                                     int precision) {
    char buf[400];
    const char* spec = fmt == std::chars_format::fixed ? "%.*f" : "%.*e";
    const int n = std::snprintf(buf, sizeof buf, spec, precision, v);
    if (n < 0 || n >= static_cast<int>(sizeof buf)) return {last, std::errc::value_too_large};
    return copy_out(first, last, buf, static_cast<std::size_t>(n));
}

}  // namespace crumb::compat::fallback

namespace crumb::compat {
using std::from_chars;
using std::to_chars;
#if !defined(__cpp_lib_to_chars) && defined(_LIBCPP_VERSION)
using fallback::from_chars;
using fallback::to_chars;
#endif
}  // namespace crumb::compat
