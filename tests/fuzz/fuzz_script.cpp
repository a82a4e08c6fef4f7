// The script parser on arbitrary text: every input is either a list of
// commands whose arguments are in range, or an error with its line.
#include "host/script/Script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    script::ParseResult r = script::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!r.error.empty()) {
        if (r.errorLine < 1) std::abort();
        return 0;
    }
    int line = 0;
    for (const script::Command& c : r.commands) {
        if (c.line <= line) std::abort(); // one command a line, in order
        line = c.line;
        (void)script::advancesOrSendsInput(c.op);
    }
    return 0;
}
