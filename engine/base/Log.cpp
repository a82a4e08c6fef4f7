/*
 * Formats a message and hands it to the sink if one is set, otherwise to standard error; level and
 * sink are shared by the whole program.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {
LogLevel g_level = LogLevel::Info;
std::function<void(LogLevel, const char*, const std::string&)> g_sink;
const char* levelName(LogLevel l)
{
    switch (l) {
    case LogLevel::Debug:
        return "D";
    case LogLevel::Info:
        return "I";
    case LogLevel::Warn:
        return "W";
    case LogLevel::Error:
        return "E";
    default:
        return "?";
    }
}
} // namespace

void logSetLevel(LogLevel level) { g_level = level; }
LogLevel logGetLevel() { return g_level; }
void logSetSink(std::function<void(LogLevel, const char*, const std::string&)> sink) { g_sink = std::move(sink); }

void logWrite(LogLevel level, const char* tag, const char* fmt, ...)
{
    // A threshold of Silent drops every level, as all others are lower.
    if (level < g_level || level == LogLevel::Silent) return;
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    // Longer messages are cut to 1023 characters plus the terminating zero.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (g_sink) {
        g_sink(level, tag ? tag : "", buf);
        return;
    }
    std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag ? tag : "", buf);
}

} // namespace eng
