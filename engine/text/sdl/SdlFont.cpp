// SDL_ttf behind the font interface. Fonts open on first use and stay open
// for the process's life (never closed, so still reachable when leak checkers
// look at exit).
#include "engine/text/sdl/SdlFont.h"

#include "engine/assets/sdl/SdlImageCodec.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cctype>
#include <cstring>
#include <map>
#include <sys/stat.h>

namespace eng {

namespace {

// Metric-compatible stand-ins for the system font the game names, best first.
constexpr const char* kRegularFonts[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
// Same order as the regular list; when none of these is installed, resolve() falls back to the
// regular files.
constexpr const char* kBoldFonts[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// Follows links and accepts regular files only, so a directory of that name does not count.
bool fileExists(const std::string& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only s is lowered, so the suffix must be given in lower case: "A.TTF" matches ".ttf". The length
// check comes first because the unsigned subtraction below would wrap for a shorter string.
bool endsWith(const std::string& s, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower((unsigned char)s[s.size() - n + i]) != suffix[i]) return false;
    }
    return true;
}

bool containsNoCase(const std::string& s, const char* word)
{
    std::string lower(s);
    // The cast matters: tolower is undefined for negative values, which UTF-8 bytes become where
    // char is signed. The word must already be lower case.
    for (char& c : lower) c = (char)std::tolower((unsigned char)c);
    return lower.find(word) != std::string::npos;
}

// Owns its TTF_Font and closes it when deleted. SdlFonts deletes its faces in its destructor, so a
// pointer from open() must not be used after the backend is gone.
class SdlFace : public FontFace {
public:
    explicit SdlFace(TTF_Font* f) : font_(f) {}
    ~SdlFace() override { TTF_CloseFont(font_); }
    int lineSkip() override { return TTF_FontLineSkip(font_); }
    int textWidth(const std::string& s) override
    {
        int w = 0, h = 0;
        // A failed measurement gives 0, the same as empty text.
        if (s.empty() || TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) return 0;
        return w;
    }
    bool renderLine(const std::string& s, Image& out) override
    {
        // Cleared first, so a line that is empty or fails to render leaves no earlier picture in
        // out.
        out = Image();
        if (s.empty()) return false;
        SDL_Surface* ls = TTF_RenderUTF8_Blended(font_, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!ls) return false;
        return imageFromSurface(ls, out);
    }

private:
    TTF_Font* font_;
};

// A font that opens and draws; null (and one log line) for one that is
// garbage, or cut short so that its glyphs cannot be read although its
// header can.
TTF_Font* openWorking(const std::string& path, int size)
{
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        logWrite(LogLevel::Warn, "label", "cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_Surface* probe = nullptr;
    // Opening proves only that the header reads, so a short sample is measured and drawn as well;
    // probe stays null if either step fails.
    if (TTF_SizeUTF8(f, "Ag", &w, &h) == 0 && w > 0 && h > 0)
        probe = TTF_RenderUTF8_Blended(f, "Ag", SDL_Color{255, 255, 255, 255});
    bool inked = false;
    if (probe && SDL_LockSurface(probe) == 0) {
        // Some pixel of "Ag" must carry ink: a face whose glyphs are lost draws nothing.
        const SDL_PixelFormat* fmt = probe->format;
        for (int y = 0; y < probe->h && !inked; ++y) {
            // The pitch is in bytes and may exceed the row's width, so the row is found by bytes
            // before the cast to 32-bit pixels, the format blended rendering produces.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(probe->pixels) +
                                                                (size_t)y * (size_t)probe->pitch);
            for (int x = 0; x < probe->w && !inked; ++x) inked = (row[x] & fmt->Amask) != 0;
        }
        SDL_UnlockSurface(probe);
    }
    if (probe) SDL_FreeSurface(probe);
    if (inked) return f;
    logWrite(LogLevel::Warn, "label", "font %s draws no text (broken or cut short)", path.c_str());
    TTF_CloseFont(f);
    return nullptr;
}

// Maps font names to files and files to open faces, remembering both. Failures are remembered too,
// so a missing font is searched for and logged once per name, not at every label.
class SdlFonts : public FontBackend {
public:
    ~SdlFonts() override
    {
        for (auto& face : faces_) delete face.second;
    }
    std::string resolve(const std::string& font) override
    {
        auto it = resolved_.find(font);
        if (it != resolved_.end()) return it->second;
        std::string path;
        // A name with a font suffix is looked up among the assets first, then taken as an absolute
        // path. If neither finds it, it is treated like a system font name below.
        if (endsWith(font, ".ttf") || endsWith(font, ".otf")) {
            path = Assets::fullPath(font);
            if (path.empty() && !font.empty() && font[0] == '/' && fileExists(font)) path = font;
        }
        if (path.empty()) {
            // The weight comes from the name alone: "Arial-BoldMT" picks the bold list, and so
            // does a missing "Title-Bold.ttf".
            const bool bold = containsNoCase(font, "bold");
            for (const char* p : bold ? kBoldFonts : kRegularFonts) {
                if (fileExists(p)) {
                    path = p;
                    break;
                }
            }
            // This helps only a bold request, as a regular one has just tried the same list: text
            // in the wrong weight is better than none.
            if (path.empty()) {
                for (const char* p : kRegularFonts)
                    if (fileExists(p)) {
                        path = p;
                        break;
                    }
            }
            if (path.empty()) logWrite(LogLevel::Warn, "label", "no font installed for %s", font.c_str());
        }
        resolved_[font] = path;
        return path;
    }

    FontFace* open(const std::string& path, int size) override
    {
        // The size is part of the key because a TTF_Font is opened at one size: 24 and 32 pixels
        // of one file are two faces.
        auto key = std::make_pair(path, size);
        auto it = faces_.find(key);
        if (it != faces_.end()) return it->second;
        // SDL_ttf starts with the first face wanted. If it cannot start, null is stored for this
        // key, and later calls with it return null without another try.
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logWrite(LogLevel::Warn, "label", "no font engine: %s", TTF_GetError());
            return faces_[key] = nullptr;
        }
        TTF_Font* f = openWorking(path, size);
        if (!f) {
            // A broken font file must not leave a label without text: the
            // stand-ins (DejaVu at the end) draw it instead.
            for (const char* p : kRegularFonts) {
                if (p == path || !fileExists(p)) continue;
                if ((f = openWorking(p, size))) {
                    logWrite(LogLevel::Warn, "label", "drawing text in %s instead", p);
                    break;
                }
            }
        }
        return faces_[key] = f ? new SdlFace(f) : nullptr;
    }

private:
    std::map<std::string, std::string> resolved_;
    std::map<std::pair<std::string, int>, FontFace*> faces_;
};

} // namespace

// Opens no font and does not start SDL_ttf; both wait for the first open().
std::unique_ptr<FontBackend> makeSdlFonts() { return std::make_unique<SdlFonts>(); }

} // namespace eng
