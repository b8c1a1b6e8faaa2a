#pragma once

// The band kept free for the ad banner at the top of a screen: a banner 50
// points high on a 320-point-wide phone (384 on a tablet), scaled to the
// window's width; none while ads are off.
inline float bannerHeight(float winWidth, bool tablet, bool adsOff = false)
{
    return adsOff ? 0.f : winWidth * 50.f / (tablet ? 384.f : 320.f);
}
