#pragma once
// The player's language, as a short code ("pt" for pt_BR.UTF-8): --lang when
// given, else the first language of the system's settings that the game speaks,
// in the order gettext reads them (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).

#include <functional>
#include <string>
#include <string_view>

namespace crumb {

// "pt_BR.UTF-8" -> "pt", "zh-Hans" -> "zh", "C" or "POSIX" or "" -> "".
std::string language_code(std::string_view locale);

// `speaks` says whether the game has words in a language; English when none of
// the settings names one it has.
std::string choose_language(std::string_view asked,
                            const std::function<const char*(const char*)>& environment,
                            const std::function<bool(std::string_view)>& speaks);

}  // namespace crumb
