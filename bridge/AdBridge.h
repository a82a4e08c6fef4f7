// The game's calls to the app's Java side for ads. Each operation looks up
// one static Java method ("()V") and calls it; nothing comes back.
#pragma once

class AdBridge {
public:
    static void Show_Banner_Top();                   // "Show_Banner_Top"
    static void Hide_Banner();                       // "hide_Banner"
    static void Show_BoxAD_Landscape_Right();        // "Show_Box_Landscape_Right"
    static void Hide_BoxAD();                        // "Hide_Box"
    static void Show_MoreGames();                    // "Show_More_Games"
    static void Show_InterstitialAD();               // "Show_Interstitial_AD"
    static void Show_interstitial_Cross_Promotion(); // "Show_Cross_Full_AD"

    static const char* const kClassPath; // the ad SDK's Java class
};
