/*
 * Cuts locale names down to lower-case language codes and picks one the game speaks. An explicit
 * choice settles the matter without a look at the environment.
 */
#include "app/session/language.hpp"

#include <cctype>

namespace crumb {

std::string language_code(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "c" || code == "posix") return {};
    return code;
}

std::string choose_language(std::string_view asked,
                            const std::function<const char*(const char*)>& environment,
                            const std::function<bool(std::string_view)>& speaks) {
    if (!asked.empty()) {
        const std::string code = language_code(asked);
        // An asked language the game lacks gives English, not the system's language.
        return speaks(code) ? code : "en";
    }
    auto read = [&](const char* name) -> std::string_view {
        const char* value = environment(name);
        return value ? value : "";
    };
    // gettext reads LANGUAGE (a list) only when the locale itself is not C.
    std::string_view locale = read("LC_ALL");
    if (locale.empty()) locale = read("LC_MESSAGES");
    if (locale.empty()) locale = read("LANG");
    if (!language_code(locale).empty()) {
        // With LANG=de_DE and LANGUAGE=xx:pt_BR, "xx" is passed over and "pt" wins before "de" is
        // tried.
        std::string_view list = read("LANGUAGE");
        while (!list.empty()) {
            const auto colon = list.find(':');
            const std::string code = language_code(list.substr(0, colon));
            if (!code.empty() && speaks(code)) return code;
            // The npos test ends the loop: npos + 1 wraps to 0 and would read the last entry for
            // ever.
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    const std::string code = language_code(locale);
    return !code.empty() && speaks(code) ? code : "en";
}

}  // namespace crumb
