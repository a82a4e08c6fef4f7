// The ad preview both the window and the page can show (--ads=preview,
// ?ads=preview): a labelled placeholder where the banner, the box ad, the
// interstitial, more games or the video would be, so the ad flow can be seen.
// Each host feeds it the Java calls with its own clock and draws it last.
#pragma once

namespace eng {
class Renderer;
}

class AdPreview {
public:
    void onCall(const char* method, double nowSeconds);
    void draw(eng::Renderer& r, double nowSeconds) const;

private:
    bool banner_ = false;
    bool box_ = false;
    double fullScreenUntil_ = 0; // interstitial, more games or video
    const char* fullScreenWhat_ = "";
};
