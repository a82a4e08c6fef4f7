// The trace: one line per observable event (sounds, scenes, ad calls, ...).
// Engine modules emit lines where the event happens; the script host prints
// them with the virtual time in front. Without a sink, lines are dropped.
#pragma once

#include <functional>
#include <string>

namespace eng {

void traceSetSink(std::function<void(const std::string& line)> sink);
bool traceEnabled();
void trace(const std::string& line); // "scene MainScreen", without the time

// Numbers as the trace and the dump print them: at most two decimals,
// no trailing zeros ("469", "285.86", "-0.5").
std::string fmtNum(double v);
// A duration or volume with at least one decimal ("1.0", "0.2", "0.25").
std::string fmtTenths(double v);

} // namespace eng
