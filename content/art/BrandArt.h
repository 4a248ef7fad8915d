#pragma once
// Pictures of the opening and the transition: the maker's and the partner's logos, the panel
// behind them, the transition cover's logo and the loading indicator. All drawn by code.

#include "platform/base/Picture.h"

namespace BrandArt {
// The maker's star mascot with a smile (the animated part of the first panel).
PicturePtr MakerStar();
// A soft rounded panel the logos sit on.
PicturePtr Panel(Color top, Color bottom);
// The partner's badge: a shield with a crown of three dots.
PicturePtr PartnerBadge();
// The transition cover's logo: a bubble with three little bubbles.
PicturePtr BubbleLogo();
// The loading indicator: a ring of dots, one brighter.
PicturePtr LoadingRing();
// A white square to tint (full-screen foregrounds and covers).
PicturePtr WhitePixel();
}  // namespace BrandArt
