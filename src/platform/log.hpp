/*
 * Funnels text into one sink: the level-named helpers just pick a level and forward to write,
 * which an implementation supplies.
 */
#pragma once
#include <string_view>

namespace crumb {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    virtual ~Log() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
    void info(std::string_view t) { write(LogLevel::Info, t); }
    void warning(std::string_view t) { write(LogLevel::Warning, t); }
    void error(std::string_view t) { write(LogLevel::Error, t); }
};

}  // namespace crumb
