// Levelled, tagged logging. Lines go to standard error unless a sink is set
// (the script host keeps standard output for the trace).
#pragma once

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Silent = 4 };

void logSetLevel(LogLevel level); // lines below this level are dropped
LogLevel logGetLevel();
void logSetSink(std::function<void(LogLevel, const char* tag, const std::string& msg)> sink); // empty: stderr
void logWrite(LogLevel level, const char* tag, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

} // namespace eng
