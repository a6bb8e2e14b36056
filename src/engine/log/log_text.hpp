#pragma once
// Names and text from files, scenarios and players end up inside log lines and
// refusals. Shown raw, a newline splits one line into two, terminal escape codes
// reach the terminal, and a name of megabytes makes a line of megabytes; these
// helpers make any text safe to show on one line.

#include <cstddef>
#include <string>
#include <string_view>

namespace crumb {

// Long enough for any name an author would write, short enough for one line.
inline constexpr std::size_t kShownNameBytes = 160;

// The text with control characters and bytes that are not UTF-8 written as
// escapes (\n, \t, \x1b, \u009b), cut to about `max_bytes` at a character boundary
// with "... (N bytes)" telling how long it was.
std::string printable(std::string_view text, std::size_t max_bytes = kShownNameBytes);

// The same in double quotes, with quotes and backslashes inside escaped, so the
// name's own characters cannot end the quotes early: "cone (1)", "say \"hi\"".
std::string quote_name(std::string_view text, std::size_t max_bytes = kShownNameBytes);

}  // namespace crumb
