// The game's one call to the app activity's Java side: show a video.
#pragma once

class VideoBridge {
public:
    static void Show_Video();            // "Show_Video"
    static const char* const kClassPath; // the app activity's Java class
};
