// printf-style formatting for CFStringCreateWithFormat: each conversion is handed to snprintf
// with its own argument, and %@ prints a string's text or another object's description.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "CFStringObject.h"

namespace cf_standin {
namespace {

// Formats one value in two snprintf passes: the first, with no buffer, only returns the length,
// and the second writes into a string of that size. The directive must hold exactly one
// conversion, and it must match T, because snprintf trusts the directive when it reads the value.
template <typename T>
void AppendFormatted(const std::string& directive, T value, std::string* out) {
  const int size = std::snprintf(nullptr, 0, directive.c_str(), value);
  // An empty result, such as %s with an empty string, and a formatting error both append nothing.
  if (size <= 0) return;
  std::string formatted(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(&formatted[0], formatted.size(), directive.c_str(), value);
  // Drops the terminator that snprintf needed room for, so that it does not end up inside the
  // output.
  formatted.resize(static_cast<std::size_t>(size));
  *out += formatted;
}

// Null is answered before the lookup, so "(null)" means no object was given and "(invalid)" means
// Find did not know the pointer.
std::string ObjectText(CFTypeRef object) {
  if (object == nullptr) return "(null)";
  const Object* found = Find(object);
  if (found == nullptr) return "(invalid)";
  return found->Describe();
}

// Appends one signed or unsigned integer conversion of the given length modifier.
void AppendInteger(const std::string& directive, const std::string& length, bool is_signed,
                   va_list* arguments, std::string* out) {
  const std::string full = directive;
  // Variadic calls promote char and short to int, so h and hh arguments are read as int too. The
  // directive keeps its modifier and snprintf narrows the value: 300 under %hhd prints 44.
  if (length == "hh" || length == "h" || length.empty()) {
    if (is_signed) {
      AppendFormatted(full, va_arg(*arguments, int), out);
    } else {
      AppendFormatted(full, va_arg(*arguments, unsigned int), out);
    }
  } else if (length == "l" || length == "z" || length == "t" || length == "j") {
    if (is_signed) {
      AppendFormatted(full, va_arg(*arguments, long), out);
    } else {
      AppendFormatted(full, va_arg(*arguments, unsigned long), out);
    }
  } else if (is_signed) {
    AppendFormatted(full, va_arg(*arguments, long long), out);
  } else {
    AppendFormatted(full, va_arg(*arguments, unsigned long long), out);
  }
}

}  // namespace

// The list is passed by pointer so that a va_arg here or in AppendInteger advances the same list
// and the next directive finds its own argument. For example, "%*d" with 6 and 42 builds "%6",
// then "%6d", and appends 42 padded to six columns.
std::string FormatText(const std::string& format, va_list* arguments) {
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      out += format[i++];
      continue;
    }
    std::string directive = "%";
    ++i;
    while (i < format.size() && std::string("-+ #0").find(format[i]) != std::string::npos) {
      directive += format[i++];
    }
    if (i < format.size() && format[i] == '*') {
      // A star takes its int before the converted value is read, as in C. A negative width works
      // as well: -6 gives "%-6d", which aligns left.
      directive += std::to_string(va_arg(*arguments, int));
      ++i;
    }
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') directive += format[i++];
    if (i < format.size() && format[i] == '.') {
      directive += format[i++];
      if (i < format.size() && format[i] == '*') {
        directive += std::to_string(va_arg(*arguments, int));
        ++i;
      }
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') directive += format[i++];
    }
    std::string length;
    while (i < format.size() && std::string("hlqLztj").find(format[i]) != std::string::npos) {
      length += format[i++];
    }
    // A format that ends inside a directive drops the unfinished part: "abc%" gives "abc".
    if (i >= format.size()) break;
    const char conversion = format[i++];
    // size_t and ptrdiff_t are long on x86_64, and q is long long.
    const std::string c_length = length == "q"                                       ? "ll"
                                 : (length == "z" || length == "t" || length == "j") ? "l"
                                                                                     : length;
    switch (conversion) {
      case '%':
        out += '%';
        break;
      case 'd':
      case 'i':
        AppendInteger(directive + c_length + conversion, c_length, true, arguments, &out);
        break;
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        AppendInteger(directive + c_length + conversion, c_length, false, arguments, &out);
        break;
      case 'c':
        AppendFormatted(directive + conversion, va_arg(*arguments, int), &out);
        break;
      case 's': {
        const char* text = va_arg(*arguments, const char*);
        // The null replacement still goes through the directive, so width and precision apply to
        // it: "%.3s" prints "(nu".
        AppendFormatted(directive + 's', text == nullptr ? "(null)" : text, &out);
        break;
      }
      case 'p':
        AppendFormatted(directive + 'p', va_arg(*arguments, void*), &out);
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (length == "L") {
          AppendFormatted(directive + 'L' + conversion, va_arg(*arguments, long double), &out);
        } else {
          // A float argument arrives as double. An l modifier is left out, since %lf and %f mean
          // the same to printf.
          AppendFormatted(directive + conversion, va_arg(*arguments, double), &out);
        }
        break;
      case '@':
        // The directive is finished with s, so width and precision apply to the object's text,
        // counted in bytes. The temporary string lives until the whole call ends, which keeps
        // c_str() valid.
        AppendFormatted(directive + 's', ObjectText(va_arg(*arguments, CFTypeRef)).c_str(), &out);
        break;
      default:  // unknown conversions are printed as written
        // Uses the original length, not c_length, so that q is printed as q. No value argument is
        // taken here.
        out += directive + length + conversion;
        break;
    }
  }
  return out;
}

}  // namespace cf_standin
