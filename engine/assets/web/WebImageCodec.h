// The browser's picture decoder behind the codec interface. Every picture is
// deferred (assets/ImageCodec.h): the page knows its size from its file and,
// once the game asks for it, decodes its bytes into an image bitmap in the
// browser's own time; the WebGL renderer hands that bitmap to the GPU whole
// and the page lets it go, so no picture's pixels ever pass through the
// program or stay in the page. Pictures embedded in particle files are
// handed to the page as PNG bytes and decoded the same way.
// Depends on assets/ImageCodec and the page's loader (host/web/page).
#pragma once

#include "engine/assets/ImageCodec.h"

#include <memory>

namespace eng {

// The page's decoded pictures as a picture codec, for the browser host's
// backends (stage/Backends.h).
std::unique_ptr<ImageCodec> makeWebImageCodec();

// One picture's ticket with the page.
class WebPicture : public DeferredPicture {
public:
    explicit WebPicture(int ticket) : ticket_(ticket) {}
    ~WebPicture() override; // the page forgets it (and any bitmap not yet used)
    bool pending() const override;
    void reload() override;
    void setAhead(bool ahead) override;
    void start(); // the decoding begins: asked for once its size was accepted

    enum class Upload { Done, NotYet, Failed, Used };
    // Into the texture bound in the current WebGL context. NotYet while it
    // is being decoded, Failed when it cannot be, Used when its bitmap went
    // to the GPU before (the renderer then asks for it again with reload()).
    Upload uploadBound();

private:
    int ticket_ = 0;
};

} // namespace eng
