// Asset lookup: the search path, the once-per-name missing report, and the
// file-name pattern helper. Depends on base/ (log, trace).
#include "engine/assets/Assets.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

#include <cstdio>
#include <filesystem>
#include <set>

namespace eng {

// --- state -------------------------------------------------------------------

namespace {

// Folders in the order they were added, which is the order lookups try them. The function-local
// static is built on first use, so code running during static initialisation can already add a
// folder.
std::vector<std::string>& paths()
{
    static std::vector<std::string> p;
    return p;
}

std::set<std::string>& reported()
{
    static std::set<std::string> r;
    return r;
}

bool isRegularFile(const std::string& path)
{
    std::error_code error; // a path that cannot be looked at is no file
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

// --- search path ---------------------------------------------------------------

void Assets::addSearchPath(const std::string& dir)
{
    // Dropping empty folders here keeps the list free of them; the lookups call back() on each
    // entry, which is undefined on an empty string.
    if (!dir.empty()) paths().push_back(dir);
}

void Assets::setSearchPaths(const std::vector<std::string>& dirs)
{
    paths().clear();
    for (const auto& d : dirs) addSearchPath(d);
}

const std::vector<std::string>& Assets::searchPaths() { return paths(); }

bool Assets::isSafeName(const std::string& name)
{
    if (name.empty() || name.size() > 1024) return false;
    if (name[0] == '/' || name[0] == '\\') return false;
    // Read as unsigned so that UTF-8 bytes from 0x80 up don't turn negative where char is signed
    // and fail the control-character test.
    for (unsigned char c : name) {
        if (c < 0x20 || c == '\\' || c == ':') return false;
    }
    // No component may be "..": a name must stay inside its search folder.
    size_t start = 0;
    // Walks the components between slashes: "a/../b" is refused at its second one, while "a..b"
    // passes as a single component. The <= lets a trailing slash yield one last empty component;
    // compare() accepts a start equal to the size but throws beyond it.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string Assets::fullPath(const std::string& name)
{
    if (!isSafeName(name)) return "";
    for (const auto& dir : paths()) {
        std::string p = dir;
        if (p.back() != '/') p += '/';
        p += name;
        if (isRegularFile(p)) return p;
    }
    return "";
}

// Folder order outranks density: a single-size file in an earlier folder wins over a "2x/" one in
// a later folder. Density only decides which of the two is tried first within a folder. `found`
// receives the density of the returned file, or 1 when there is none.
std::string Assets::fullPathAtDensity(const std::string& name, int density, int* found)
{
    if (found) *found = 1;
    if (!isSafeName(name)) return "";
    const bool twiceFirst = density >= 2;
    for (const auto& dir : paths()) {
        std::string base = dir;
        if (base.back() != '/') base += '/';
        const std::string single = base + name, twice = base + "2x/" + name;
        const std::string& first = twiceFirst ? twice : single;
        const std::string& second = twiceFirst ? single : twice;
        if (isRegularFile(first)) {
            if (found) *found = twiceFirst ? 2 : 1;
            return first;
        }
        if (isRegularFile(second)) {
            if (found) *found = twiceFirst ? 1 : 2;
            return second;
        }
    }
    return "";
}

bool Assets::readFile(const std::string& name, std::string& out)
{
    out.clear();
    std::string path = fullPath(name);
    return !path.empty() && readPath(path, out);
}

// Opens the path as given, without the name check that readFile gets through fullPath. An empty
// file succeeds with empty `out`.
bool Assets::readPath(const std::string& path, std::string& out)
{
    out.clear();
    if (path.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    // A read error midway drops the part already read, so a failed call leaves `out` empty.
    if (!ok) out.clear();
    return ok;
}

void Assets::reportMissing(const std::string& name)
{
    // insert() tells whether the name is new, so repeats end here; the empty name counts as one
    // entry too.
    if (!reported().insert(name).second) return;
    if (name.empty()) {
        // No name to put in the trace; the log still shows the caller's mistake.
        logWrite(LogLevel::Warn, "assets", "an asset was asked for without a name");
        return;
    }
    if (isSafeName(name)) {
        logWrite(LogLevel::Warn, "assets", "missing asset %s", name.c_str());
    } else {
        logWrite(LogLevel::Warn, "assets", "refused asset name %s (it leaves the asset folders)", name.c_str());
    }
    trace("missing " + name);
}

void Assets::resetMissing() { reported().clear(); }

// --- file-name patterns ----------------------------------------------------------

// The pattern comes from game code, but it is never handed to printf: only
// integer conversions are expanded, everything else is copied as it stands.
std::string format(const char* pattern, int n)
{
    // For example, "tap_%03d.png" with 7 gives "tap_007.png". A null pattern gives an empty
    // string.
    std::string out;
    if (!pattern) return out;
    for (const char* p = pattern; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        const char* q = p + 1;
        bool zeroPad = false, left = false;
        while (*q == '0' || *q == '-') {
            if (*q == '0') zeroPad = true;
            else left = true;
            ++q;
        }
        // The limit is tested before each digit is added, so width can't pass 639 (63 * 10 + 9)
        // and the int can't overflow.
        int width = 0;
        while (*q >= '0' && *q <= '9' && width < 64) width = width * 10 + (*q++ - '0');
        if (*q == 'd' || *q == 'i' || *q == 'u') {
            // For 'u' a negative n wraps as unsigned: -1 becomes 4294967295 with a 32-bit int.
            std::string num = std::to_string(*q == 'u' ? (long long)(unsigned)n : (long long)n);
            // Zeros go in after a minus sign, so -5 with "%04d" becomes "-005". A '-' flag wins
            // over '0' and pads with spaces on the right.
            while ((int)num.size() < width) {
                if (left) num += ' ';
                else if (zeroPad) num.insert(num[0] == '-' ? 1 : 0, 1, '0');
                else num.insert(0, 1, ' ');
            }
            out += num;
            // Leaves p on the conversion letter; the loop's ++p then steps past it.
            p = q;
        } else {
            // Only the percent sign is copied and p stays put, so the following characters go
            // through the loop as plain text: "%s" comes out as "%s".
            out += '%';
        }
    }
    return out;
}

} // namespace eng
