// The program's one look: light grey classic dialog boxes (silver panels,
// white fields, black text, navy selection). Plain data, installed into
// ImGui's style by `install_theme` and read by the controls' own drawing.
//
// [SECTION] Widget looks by interaction state
// [SECTION] Other colours and shapes
// [SECTION] Spacing and text
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace pingwick {

// [SECTION] Widget looks by interaction state

enum class WidgetState : std::uint8_t {
    NonInteractive = 0, // labels, frames, separators
    AtRest = 1,
    Hovered = 2,
    Pressed = 3, // pressed or dragged
    Open = 4,    // an open drop-down or menu
};

struct Stroke {
    float width = 1;
    Rgba colour;
};

struct WidgetLook {
    Rgba fill;        // boxes of check boxes and radio buttons
    Rgba button_fill; // push buttons and the closed drop-down field
    Stroke border;
    Stroke foreground; // text, check marks, arrows
    float corner_radius = 0;
    float expansion = 0; // how far the drawn shape grows beyond the widget's rectangle
};

const WidgetLook& widget_look(WidgetState state);

// Pressed wins over open, open over hovered.
WidgetState widget_state(bool hovered, bool held, bool open = false);

// The shape a widget of rectangle `r` is drawn with in `state`.
Rect drawn_rect(const Rect& r, WidgetState state);

// [SECTION] Other colours and shapes

struct Shadow {
    Point offset;
    float blur = 0;
    float spread = 0;
    Rgba colour;
};

namespace theme {
inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kSilver{192, 192, 192, 255};  // window and panel fill
inline constexpr Rgba kNavy{0, 0, 128, 255};        // selection fill
inline constexpr Rgba kEtchGrey{128, 128, 128, 255};
inline constexpr Rgba kListBorder{64, 64, 64, 255};
inline constexpr Stroke kSelectionStroke{1, kWhite};  // text on a selection, focus outline of a field
inline constexpr Stroke kWindowBorder{1, {190, 190, 190, 255}};
inline constexpr float kWindowRadius = 6;
inline constexpr Shadow kWindowShadow{{10, 20}, 15, 0, {0, 0, 0, 25}};
inline constexpr Shadow kPopupShadow{{6, 10}, 8, 0, {0, 0, 0, 25}};
inline constexpr Rgba kTextFieldFill = kWhite;
inline constexpr Rgba kFaintFill{232, 232, 232, 255};
inline constexpr Rgba kCodeFill{230, 230, 230, 255};
inline constexpr Rgba kHyperlink{0, 155, 255, 255};
inline constexpr Rgba kWarningText{255, 100, 0, 255};
inline constexpr Rgba kErrorText{255, 0, 0, 255};
inline constexpr Stroke kTextCursor{2, {0, 83, 125, 255}};
inline constexpr float kCursorBlinkOn = 0.5f; // seconds
inline constexpr float kCursorBlinkOff = 0.5f;
inline constexpr float kResizeCorner = 12;
inline constexpr float kClipMargin = 3;

// [SECTION] Spacing and text
inline constexpr Point kButtonPadding{4, 1};
inline constexpr float kWidgetHeight = 18;
inline constexpr float kCheckBoxWidth = 11;
inline constexpr float kCheckBoxGap = 3;
inline constexpr float kSmallTextSize = 9.5f;
inline constexpr float kHeadingTextSize = 15;
inline constexpr float kBodyTextSize = 11.5f; // body, button, monospace and named styles
} // namespace theme

// Whether the text cursor is shown `seconds` after the field's last edit or
// focus: 0.5 s on, 0.5 s off.
bool text_cursor_visible(float seconds);

} // namespace pingwick
