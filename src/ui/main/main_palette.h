#pragma once
// Colours of the main page that are painted in code (the rest come from the page's stylesheet).

#include <QColor>

namespace korvel::ui::palette {

inline const QColor kAccent{0x2F, 0x9B, 0xFF};
inline const QColor kAccentLight{0x8C, 0xC8, 0xFF};
inline const QColor kTiedFill{0x1F, 0x3A, 0x55};
inline const QColor kCurrentFill{0x1C, 0x4F, 0x80};
inline const QColor kSelectorIdle{0x2A, 0x2E, 0x34};
inline const QColor kSelectorIdleBorder{0x3A, 0x3F, 0x47};
inline const QColor kSelectorHover{0x33, 0x38, 0x40};
inline const QColor kBadgeText{0x10, 0x12, 0x14};
// The keyboard focus mark of controls that paint themselves.
inline const QColor kFocusMark{0xE3, 0xC1, 0x6F};

// Text colours the window sets on selectors and routing captions (0xAARRGGBB).
inline constexpr unsigned kTextGreyArgb = 0xFF999999;
inline constexpr unsigned kTextWhiteArgb = 0xFFFFFFFF;
inline constexpr unsigned kSubChannelArgb = 0xFFE70012;
inline constexpr unsigned kNoDelayGroupArgb = 0xFFCCCCCC;

}  // namespace korvel::ui::palette
