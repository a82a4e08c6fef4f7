/*
 * Passes trace lines to one process-wide sink and turns numbers into the text those lines use.
 */
#include "engine/base/Trace.h"

#include <cmath>
#include <cstdio>

namespace eng {

namespace {
std::function<void(const std::string&)> g_sink;
}

void traceSetSink(std::function<void(const std::string& line)> sink) { g_sink = std::move(sink); }
bool traceEnabled() { return static_cast<bool>(g_sink); }

void trace(const std::string& line)
{
    if (g_sink) g_sink(line);
}

std::string fmtNum(double v)
{
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    double r = std::round(v * 100.0) / 100.0;
    // Negative zero compares equal to zero, so -0.004, which rounds to -0, prints as "0".
    if (r == 0) r = 0; // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", r);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string fmtTenths(double v)
{
    std::string s = fmtNum(v);
    // The character test keeps "nan" and "inf" as they are; 1 becomes "1.0", while 0.25 already
    // has its point.
    if (s.find('.') == std::string::npos && s.find_first_not_of("-0123456789") == std::string::npos) s += ".0";
    return s;
}

} // namespace eng
