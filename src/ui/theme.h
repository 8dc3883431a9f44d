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

// [SECTION] Other colours and shapes

struct Shadow {
    Point offset;
    float blur = 0;
    float spread = 0;
    Rgba colour;
};

namespace theme {
inline constexpr Rgba BLACK{0, 0, 0, 255};
inline constexpr Rgba WHITE{255, 255, 255, 255};
inline constexpr Rgba SILVER{192, 192, 192, 255}; // window and panel fill
inline constexpr Rgba NAVY{0, 0, 128, 255};       // selection fill
inline constexpr Rgba ETCH_GREY{128, 128, 128, 255};
inline constexpr Rgba LIST_BORDER{64, 64, 64, 255};
inline constexpr Stroke SELECTION_STROKE{1, WHITE}; // text on a selection, focus outline of a field
inline constexpr Stroke WINDOW_BORDER{1, {190, 190, 190, 255}};
inline constexpr float WINDOW_RADIUS = 6;
inline constexpr Shadow WINDOW_SHADOW{{10, 20}, 15, 0, {0, 0, 0, 25}};
inline constexpr Shadow POPUP_SHADOW{{6, 10}, 8, 0, {0, 0, 0, 25}};
inline constexpr Rgba TEXT_FIELD_FILL = WHITE;
inline constexpr Rgba FAINT_FILL{232, 232, 232, 255};
inline constexpr Rgba CODE_FILL{230, 230, 230, 255};
inline constexpr Rgba HYPERLINK{0, 155, 255, 255};
inline constexpr Rgba WARNING_TEXT{255, 100, 0, 255};
inline constexpr Rgba ERROR_TEXT{255, 0, 0, 255};
inline constexpr Stroke TEXT_CURSOR{2, {0, 83, 125, 255}};
inline constexpr float CURSOR_BLINK_ON = 0.5f; // seconds
inline constexpr float CURSOR_BLINK_OFF = 0.5f;
inline constexpr float RESIZE_CORNER = 12;
inline constexpr float CLIP_MARGIN = 3;

// [SECTION] Spacing and text
inline constexpr Point BUTTON_PADDING{4, 1};
inline constexpr float WIDGET_HEIGHT = 18;
inline constexpr float CHECK_BOX_WIDTH = 11;
inline constexpr float CHECK_BOX_GAP = 3;
inline constexpr float SMALL_TEXT_SIZE = 9.5f;
inline constexpr float HEADING_TEXT_SIZE = 15;
inline constexpr float BODY_TEXT_SIZE = 11.5f; // body, button, monospace and named styles
} // namespace theme

// Whether the text cursor is shown `seconds` after the field's last edit or
// focus: 0.5 s on, 0.5 s off.
bool text_cursor_visible(float seconds);

} // namespace pingwick
