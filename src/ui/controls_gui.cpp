// The controls of controls.h, drawn with Dear ImGui in the theme's look.
//
// Index of this file:
// [SECTION] Helpers: declared here, defined at the end
// [SECTION] Text
// [SECTION] Buttons and boxes
// [SECTION] Lists
// [SECTION] Helper definitions

#include "ui/controls.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/utf8.h"
#include "ui/control_drawing.h"
#include "ui/fonts.h"
#include "ui/theme_style.h"
#include "ui/shape_geometry.h"
#include "ui/text_limits.h"
#include "ui/theme.h"
#include "ui/window_host.h"
#include "ui/window_input.h"

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Helpers: declared here, defined at the end
//-----------------------------------------------------------------------------

namespace {

// Fixed-position controls are told apart by their kind and rectangle, so no
// label or user text ever becomes an ImGui id.
ImGuiID control_id(const Rect& r, char kind);

// An id text as plain bytes: ImGui's own string ids read an empty text up
// to a terminator (a view has none) and restart the hash at "###".
void push_text_id(std::string_view id);

// A label filling the area's width, wrapped, at `size` points.
void label_in_area(std::string_view text, float size);

// The edit in progress, seen by the callback: the text before the edit and the limit.
struct EditState {
    // The caller's string. ImGui edits its bytes in place, so the pointer must stay valid for the
    // whole InputTextEx call.
    std::string* text = nullptr;
    // Holds the last text that passed the limit. The callback renews it after each edit, so a
    // second edit within the same call is measured against the first one's result.
    std::string before;
    std::size_t max_chars = 0;
};

// Keeps the string sized to ImGui's buffer and every edit within the limit.
int text_edit_callback(ImGuiInputTextCallbackData* data);

// A field's border by state, as a text field's: the theme's border at rest,
// grown and black under the mouse, the selection stroke while editing.
void paint_field_border(const ImRect& bb, bool hovered, bool editing);

// ImGui's own cursor is a 1-point line in the text colour that never
// blinks (blinking is off in every context): in the theme's on phase it is
// covered by the 2-point cursor colour, in the off phase by the field's white.
void paint_text_cursor(ImGuiID id, const ImRect& field, const std::string& text);

// The box and label of a check box or radio button; gives the click and the state.
bool box_with_label(const Rect& r, char kind, std::string_view label, WidgetState& state, ImRect& box);

// The mark is placed by fractions of the box's width, in both directions, so the box has to be
// square.
void draw_check_mark(ImDrawList& painter, const ImRect& box, Rgba ink);

// One entry of a pop-up list: the whole row reacts, the text is ours.
// ImGui's own keyboard activation is off (see the window host), so Enter or
// Space on the entry with the focus is ours too; the focus starts on the
// selected entry.
bool popup_entry(std::size_t index, std::string_view text, bool selected);

// Entry texts are drawn, not laid out: this gives a pop-up list their width,
// so each shows in full on one line.
void reserve_entry_width(const std::vector<std::string>& entries);

// Points between a check box's or radio's label and its focus mark (the box
// sits only a few points left of the label).
constexpr float LABEL_MARK_GAP = 1;

// The menu window of menu_window_button_at.
constexpr float MENU_WINDOW_PADDING = 3;     // points around the entries
// Counted in the height of the native window and used as the item spacing inside it; the two uses
// have to agree or the last entry is cut off.
constexpr float MENU_WINDOW_ENTRY_GAP = 3;   // points between two entries
// Added to MENU_WINDOW_PADDING on the left and on the right, both in the computed width and in the
// window padding of the menu.
constexpr float MENU_WINDOW_ENTRY_INSET = 6; // points of room beside the widest text
// The frame in which a menu window took an Escape press for itself.
const ImGuiID MENU_ESCAPE_FRAME_KEY = ImHashStr("##menu-window-escape-frame");

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Text
//-----------------------------------------------------------------------------

void static_text_at(const Rect& r, std::string_view text) {
    const ImRect bb = screen_rect(r);
    ImGui::SetCursorScreenPos(bb.Min);
    ImGui::PushFont(font_for(FontFamily::Proportional, theme::BODY_TEXT_SIZE));
    // A wrap width of 0 would turn wrapping off in wrapped_label, so a rectangle without width is
    // raised to 1 point and still wraps. The string without its marks is a temporary that lives
    // until the call returns.
    wrapped_label(strip_access_marks(text), std::max(1.0f, bb.GetWidth()));
    ImGui::PopFont();
}

TextEditResponse text_edit_at(const Rect& r, std::string& text, std::size_t max_chars) {
    const ImRect bb = screen_rect(r);
    const ImGuiID id = control_id(r, 't');
    ImGui::SetCursorScreenPos(bb.Min);
    ImGui::PushID(static_cast<int>(id));
    ImGui::PushFont(font_for(FontFamily::Proportional, theme::BODY_TEXT_SIZE));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(TEXT_FIELD_PADDING.x, TEXT_FIELD_PADDING.y));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f); // the border is ours, by state

    input_focus_stop(ImGui::GetID("##edit"));
    EditState state{&text, text, max_chars};
    // ImGui writes into the string's own buffer; the resize callback grows it.
    if (text.capacity() < text.size() + 1) text.reserve(text.size() + 1);
    const bool changed = ImGui::InputTextEx(
        "##edit", nullptr, text.data(), static_cast<int>(text.capacity() + 1), ImVec2(bb.GetWidth(), bb.GetHeight()),
        ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit, text_edit_callback, &state);
    // ImGui writes back (and sizes the string) only on an edit.
    if (changed) text.resize(std::strlen(text.c_str()));

    paint_text_cursor(ImGui::GetItemID(), bb, text);

    TextEditResponse response;
    response.changed = changed;
    response.has_focus = ImGui::IsItemActive();
    response.lost_focus = ImGui::IsItemDeactivated();

    paint_field_border(bb, ImGui::IsItemHovered(), response.has_focus);

    ImGui::PopStyleVar(3);
    ImGui::PopFont();
    ImGui::PopID();
    return response;
}

bool number_field_at(const Rect& r, const char* id, int& value, int min, int max, const char* format) {
    constexpr float DRAG_SPEED = 0.25f; // value per point of drag
    const ImRect bb = screen_rect(r);
    ImGui::SetCursorScreenPos(bb.Min);
    ImGui::PushFont(font_for(FontFamily::Proportional, theme::BODY_TEXT_SIZE));
    const float pad_y = std::max(0.0f, (bb.GetHeight() - theme::BODY_TEXT_SIZE) / 2);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(3, pad_y));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f); // the border is ours, by state
    ImGui::SetNextItemWidth(bb.GetWidth());
    input_focus_stop(ImGui::GetID(id));
    // Typed values are clamped too, not only dragged ones.
    const bool changed = ImGui::DragInt(id, &value, DRAG_SPEED, min, max, format, ImGuiSliderFlags_AlwaysClamp);
    paint_field_border(ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()), ImGui::IsItemHovered(),
                       ImGui::IsItemActive());
    ImGui::PopStyleVar(3);
    ImGui::PopFont();
    return changed;
}
void large_text_contents(std::string_view text) { label_in_area(text, theme::HEADING_TEXT_SIZE); }
void help_text_contents(std::string_view text) { label_in_area(text, theme::BODY_TEXT_SIZE); }

// ImGui takes the wrap position as an x in the window, not as a width, so the cursor's x is added:
// at x 20 a width of 100 wraps at 120. A negative value means no wrapping, whereas 0 would wrap at
// the window's edge. Passing both ends lets the view go without a terminator and keeps "%" as
// plain text.
void wrapped_label(std::string_view text, float wrap_width) {
    ImGui::PushTextWrapPos(wrap_width > 0 ? ImGui::GetCursorPos().x + wrap_width : -1.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
}

//-----------------------------------------------------------------------------
// [SECTION] Buttons and boxes
//-----------------------------------------------------------------------------

bool check_box_at(const Rect& r, bool& ticked, std::string_view label) {
    // box_with_label leaves the state untouched when the item is clipped, so this is the look used
    // then. The box is filled in either way.
    WidgetState state = WidgetState::AtRest;
    ImRect box;
    const bool clicked = box_with_label(r, 'c', label, state, box);
    // Flipped before the drawing below, so the new mark shows in the frame of the click.
    if (clicked) ticked = !ticked;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    paint_widget_box(painter, box, state, false);
    if (ticked) draw_check_mark(painter, box, widget_look(state).foreground.colour);
    return clicked;
}

// Reports the click only. The caller holds the choice of the whole group, so the dot moves when
// the caller passes the new `chosen` on a later call.
bool radio_button_at(const Rect& r, bool chosen, std::string_view label) {
    WidgetState state = WidgetState::AtRest;
    ImRect box;
    const bool clicked = box_with_label(r, 'r', label, state, box);
    const WidgetLook& look = widget_look(state);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const ImVec2 centre = box.GetCenter();
    // The circle grows with the state by hand, as paint_widget_box does for rectangles. A box 14
    // points wide with an expansion of 1 gives a radius of 8 and a dot of 3.6.
    const float radius = box.GetWidth() / 2 + look.expansion;
    painter.AddCircleFilled(centre, radius, colour(look.fill), 16);
    painter.AddCircle(centre, radius, colour(look.border.colour), 16, look.border.width);
    if (chosen) painter.AddCircleFilled(centre, radius * 0.45f, colour(look.foreground.colour), 12);
    return clicked;
}

// The id is made from the rectangle as given, not from its place on the screen, so it survives
// moving the window. The kind letter keeps the button apart from another control at the same
// rectangle.
bool push_button_at(const Rect& r, std::string_view label, std::optional<float> label_size) {
    return button_in(screen_rect(r), control_id(r, 'b'), label, label_size.value_or(theme::BODY_TEXT_SIZE));
}

bool push_button(std::string_view label) {
    // Measured without the marks, because button_in draws the label without them; measuring the
    // raw label would make the button too wide.
    const std::string text = strip_access_marks(label);
    const ImVec2 size = text_size(FontFamily::Proportional, theme::BODY_TEXT_SIZE, text);
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const float width = size.x + 2 * theme::BUTTON_PADDING.x;
    const float height = std::max(theme::WIDGET_HEIGHT, size.y + 2 * theme::BUTTON_PADDING.y);
    const ImRect bb(pos, ImVec2(pos.x + width, pos.y + height));
    // Taken back to coordinates of the content area, so the id does not change when the window
    // moves. The width is part of the id too: a label of another width makes it a new button to
    // ImGui, which then loses the focus.
    const ImVec2 local(pos.x - control_origin().x, pos.y - control_origin().y);
    return button_in(bb, control_id({local.x, local.y, local.x + width, local.y + height}, 'p'), label);
}

bool choice_at(const Rect& r, std::string_view id, std::size_t& selected, const std::vector<std::string>& items) {
    const ImRect area = screen_rect(r);
    push_text_id(id);
    const ImGuiID field_id = ImGui::GetID("##choice");
    const ImGuiID popup_id = ImHashStr("##ComboPopup", 0, field_id);
    // The closed field is ours, not ImGui's combo: its looks follow the
    // theme's states (grown when hovered or pressed, the open look while the
    // list shows), and an item text is drawn as it stands.
    const ImRect bb(area.Min, ImVec2(area.Min.x + std::max(1.0f, area.GetWidth() - CHOICE_WIDTH_INSET),
                                     area.Min.y + theme::WIDGET_HEIGHT));
    ImGui::SetCursorScreenPos(bb.Min);
    ImGui::ItemSize(bb);
    bool picked = false;
    if (ImGui::ItemAdd(bb, field_id)) {
        bool open = ImGui::IsPopupOpen(popup_id, ImGuiPopupFlags_None);
        const auto [pressed, hovered, held] = press_behavior(bb, field_id);
        if (pressed && !open) {
            ImGui::OpenPopupEx(popup_id, ImGuiPopupFlags_None);
            open = true;
        }
        const WidgetState state = widget_state(hovered, held, open);
        const Rgba ink = widget_look(state).foreground.colour;
        ImDrawList& painter = *ImGui::GetWindowDrawList();
        paint_widget_box(painter, bb, state, true);
        const float arrow = bb.GetHeight();
        const ImVec2 text_min(bb.Min.x + theme::BUTTON_PADDING.x,
                              std::floor(bb.Min.y + (bb.GetHeight() - theme::BODY_TEXT_SIZE) / 2));
        if (selected < items.size()) {
            painter.PushClipRect(bb.Min, ImVec2(std::max(bb.Min.x, bb.Max.x - arrow), bb.Max.y), true);
            draw_label(painter, text_min, items[selected], ink, theme::BODY_TEXT_SIZE);
            painter.PopClipRect();
        }
        if (bb.GetWidth() >= arrow) {
            ImGui::RenderArrow(&painter, ImVec2(bb.Max.x - arrow + (arrow - theme::BODY_TEXT_SIZE) / 2, text_min.y),
                               colour(ink), ImGuiDir_Down, 1.0f);
        }
        if (focus_stop(field_id)) {
            paint_focus_mark(painter,
                             focus_mark_inside(ImRect(bb.Min, ImVec2(std::max(bb.Min.x, bb.Max.x - arrow), bb.Max.y))));
        }

        if (open) {
            ImGui::PushFont(font_for(FontFamily::Proportional, theme::BODY_TEXT_SIZE));
            // The window border (190) would vanish on the silver: a list's dark edge.
            ImGui::PushStyleColor(ImGuiCol_Border, to_vec4(theme::LIST_BORDER));
            const bool shown = ImGui::BeginComboPopup(popup_id, bb, ImGuiComboFlags_None);
            ImGui::PopStyleColor();
            if (shown) {
                const ImVec2 popup_pos = ImGui::GetWindowPos();
                const ImVec2 popup_size = ImGui::GetWindowSize();
                paint_shadow(painter, ImRect(popup_pos, ImVec2(popup_pos.x + popup_size.x, popup_pos.y + popup_size.y)),
                             theme::POPUP_SHADOW, theme::WINDOW_RADIUS);
                for (std::size_t i = 0; i < items.size(); ++i) {
                    const bool is_selected = i == selected;
                    if (popup_entry(i, items[i], is_selected)) {
                        selected = i;
                        picked = true;
                    }
                    if (is_selected && ImGui::IsWindowAppearing()) ImGui::SetScrollHereY();
                }
                reserve_entry_width(items);
                if (picked) ImGui::CloseCurrentPopup();
                ImGui::EndCombo();
            }
            ImGui::PopFont();
        }
    }
    ImGui::PopID();
    return picked;
}

// The escape is stored as a frame number, so it expires by itself and nothing has to reset it. The
// default of -1 matches no frame. The answer is right only after the window's menu buttons have
// run in this frame, as they write the number.
bool menu_window_took_escape() {
    return ImGui::GetStateStorage()->GetInt(MENU_ESCAPE_FRAME_KEY, -1) == ImGui::GetFrameCount();
}

namespace {

// The steps of menu_window_button_at, in the order it takes them.

// The button filling `bb`, its label centred; true when pressed this frame.
bool menu_window_button(const ImRect& bb, ImGuiID button_id, std::string_view label, bool open) {
    const auto [pressed, hovered, held] = press_behavior(bb, button_id);
    const WidgetState state = widget_state(hovered, held, open);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    paint_widget_box(painter, bb, state, true);
    const std::string text = strip_access_marks(label);
    const ImVec2 size = text_size(FontFamily::Proportional, theme::BODY_TEXT_SIZE, text);
    draw_label(painter,
               ImVec2(std::floor(bb.Min.x + (bb.GetWidth() - size.x) / 2),
                      std::floor(bb.Min.y + (bb.GetHeight() - size.y) / 2)),
               text, widget_look(state).foreground.colour, theme::BODY_TEXT_SIZE);
    if (focus_stop(button_id)) paint_focus_mark(painter, focus_mark_inside(bb));
    return pressed;
}

// Whether an open menu stays open after this frame's input in the button's
// window: Escape (taken for the menu alone) or a click off the button closes it.
bool stays_open_after_parent_input(const ImRect& bb, ImGuiStorage& storage) {
    const WindowInput& input = current_window_input();
    bool open = true;
    if (was_pressed(input, PressKey::Escape)) {
        open = false;
        storage.SetInt(MENU_ESCAPE_FRAME_KEY, ImGui::GetFrameCount());
    }
    for (const Click& click : input.clicks) {
        if (!bb.Contains(ImVec2(click.x, click.y))) open = false;
    }
    return open;
}

// The menu's own window: sized to its entries, below the button, above it
// where the screen ends below, and moved left where it ends to the right.
WindowOptions menu_window_options(const WindowFrame& frame, const ImRect& bb, std::string_view label,
                                  const std::vector<std::string>& entries, float min_menu_width) {
    float widest = 0;
    for (const std::string& entry : entries) {
        widest = std::max(widest, text_size(FontFamily::Proportional, theme::BODY_TEXT_SIZE, entry).x);
    }
    const float count = static_cast<float>(entries.size());
    const float width = std::max(min_menu_width, widest + 2 * (MENU_WINDOW_PADDING + MENU_WINDOW_ENTRY_INSET));
    const float height = count * theme::BODY_TEXT_SIZE + std::max(0.0f, count - 1) * MENU_WINDOW_ENTRY_GAP +
                         2 * MENU_WINDOW_PADDING;
    float x = frame.screen_x + bb.Min.x;
    float y = frame.screen_y + bb.Max.y;
    if (frame.monitor_height > 0 && y + height > frame.monitor_height) {
        y = std::max(0.0f, frame.screen_y + bb.Min.y - height);
    }
    if (frame.monitor_width > 0 && x + width > frame.monitor_width) x = std::max(0.0f, frame.monitor_width - width);

    WindowOptions options;
    options.title = strip_access_marks(label);
    options.width = width;
    options.height = height;
    options.minimise_button = false;
    options.decorated = false;
    options.level = WindowLevel::AlwaysOnTop;
    options.x = x;
    options.y = y;
    return options;
}

// The classic raised edge: light above and left, dark below and right.
void paint_raised_edge(ImDrawList& edge, const ImGuiViewport& viewport) {
    const ImVec2 min = viewport.Pos;
    const ImVec2 max(min.x + viewport.Size.x, min.y + viewport.Size.y);
    // Over the whole window: the window's own clip leaves out its padding.
    edge.PushClipRect(min, max);
    edge.AddRectFilled(min, ImVec2(max.x, min.y + 1), colour(theme::WHITE));
    edge.AddRectFilled(min, ImVec2(min.x + 1, max.y), colour(theme::WHITE));
    edge.AddRectFilled(ImVec2(min.x, max.y - 1), max, colour(theme::LIST_BORDER));
    edge.AddRectFilled(ImVec2(max.x - 1, min.y), max, colour(theme::LIST_BORDER));
    edge.PopClipRect();
}

// The entries filling the menu window, inside its edge; the entry clicked this frame.
std::optional<std::size_t> menu_window_entries(const std::vector<std::string>& entries) {
    std::optional<std::size_t> picked;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding,
                        ImVec2(MENU_WINDOW_PADDING + MENU_WINDOW_ENTRY_INSET, MENU_WINDOW_PADDING));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, MENU_WINDOW_ENTRY_GAP));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::GetStyleColorVec4(ImGuiCol_PopupBg));
    ImGui::Begin("##menu", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushFont(font_for(FontFamily::Proportional, theme::BODY_TEXT_SIZE));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (popup_entry(i, entries[i], false)) picked = i;
    }
    ImGui::PopFont();
    paint_raised_edge(*ImGui::GetWindowDrawList(), *viewport);
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(4);
    return picked;
}

} // namespace

std::optional<std::size_t> menu_window_button_at(const Rect& r, std::string_view id, std::string_view label,
                                                 const std::vector<std::string>& entries, float min_menu_width) {
    const ImRect bb = screen_rect(r);
    push_text_id(id);
    const ImGuiID button_id = ImGui::GetID("##menu-window-button");
    const ImGuiID open_key = ImGui::GetID("##menu-window-open");
    const ImGuiID focus_key = ImGui::GetID("##menu-window-focus");
    // The open state lives with the window that holds the button, frame to frame.
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    bool open = storage.GetBool(open_key, false);
    bool had_focus = storage.GetBool(focus_key, false);
    std::optional<std::size_t> picked;

    ImGui::SetCursorScreenPos(bb.Min);
    ImGui::ItemSize(bb);
    if (ImGui::ItemAdd(bb, button_id)) {
        if (menu_window_button(bb, button_id, label, open)) {
            open = !open;
            had_focus = false;
        } else if (open) {
            open = stays_open_after_parent_input(bb, storage);
        }
    }

    WindowFrame* frame = current_window_frame();
    // Without a host (a page drawn into the screenshot) there is nowhere to show it.
    if (open && (frame == nullptr || frame->host == nullptr)) open = false;
    if (open) {
        const bool parent_has_focus = current_window_input().has_focus;
        const std::string menu_id = frame->id + "/menu/" + std::to_string(button_id);
        const WindowOptions options = menu_window_options(*frame, bb, label, entries, min_menu_width);
        frame->host->window(menu_id, options, [&](WindowFrame& menu) {
            picked = menu_window_entries(entries);
            if (dismissed_by(menu.input)) open = false;
            // The focus gone to another program or the desktop is a click
            // elsewhere; a click in the button's window is handled there.
            if (menu.input.has_focus) had_focus = true;
            else if (had_focus && !parent_has_focus) open = false;
        });
        if (picked) open = false;
    }
    storage.SetBool(open_key, open);
    storage.SetBool(focus_key, had_focus);
    ImGui::PopID();
    return picked;
}

void group_box_at(const Rect& r, std::string_view caption) {
    const ImRect bb = screen_rect(r);
    const std::string text = strip_access_marks(caption);
    const ImVec2 size = text_size(FontFamily::Proportional, GROUP_CAPTION_SIZE, text);
    const GroupBoxGeometry g = group_box_geometry({bb.Min.x, bb.Min.y, bb.Max.x, bb.Max.y}, size.x, size.y);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    auto outline = [&](const Rect& o, Rgba ink) {
        const ImRect shape = on_pixel_grid(ImRect(ImVec2(o.x0, o.y0), ImVec2(o.x1, o.y1)));
        painter.AddRect(shape.Min, shape.Max, colour(ink), 0, 0, 1);
    };
    outline(g.white_outline, theme::WHITE);
    outline(g.grey_outline, theme::ETCH_GREY);
    painter.AddRectFilled(ImVec2(g.caption_band.x0, g.caption_band.y0), ImVec2(g.caption_band.x1, g.caption_band.y1),
                          colour(theme::SILVER));
    draw_label(painter, ImVec2(g.caption_pos.x, g.caption_pos.y), text, theme::BLACK, GROUP_CAPTION_SIZE);
}

//-----------------------------------------------------------------------------
// [SECTION] Lists
//-----------------------------------------------------------------------------

ListBoxResponse list_box_at(const Rect& r, std::string_view id, const std::vector<std::string>& rows,
                            std::optional<std::size_t>& selection) {
    const ImRect bb = screen_rect(r);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(bb.Min, bb.Max, colour(theme::WHITE));
    const ImRect edge = on_pixel_grid(bb);
    painter.AddRect(edge.Min, edge.Max, colour(theme::LIST_BORDER), 0, 0, 1);

    ListBoxResponse response;
    ImGui::SetCursorScreenPos(ImVec2(bb.Min.x + LIST_BOX_INSET, bb.Min.y + LIST_BOX_INSET));
    push_text_id(id);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    const ImVec2 size(std::max(1.0f, bb.GetWidth() - 2 * LIST_BOX_INSET),
                      std::max(1.0f, bb.GetHeight() - 2 * LIST_BOX_INSET));
    if (ImGui::BeginChild("##list", size, false, ImGuiWindowFlags_NoSavedSettings)) {
        // The list in the focus ring: arrows move the selection, and the
        // selected row (the first when none is) carries the focus mark.
        if (list_keys(selection, rows.size(), LIST_ROW_HEIGHT, size.y)) response.clicked = true;
        const bool mark = list_focus_shown(ImGui::GetCurrentWindow()->ChildId);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const RowResponse row = list_row(rows[i], theme::BLACK, selection == i, LIST_ROW_HEIGHT);
            if (mark && i == selection.value_or(0)) {
                paint_focus_mark(*ImGui::GetWindowDrawList(), ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()));
            }
            if (row.clicked) {
                selection = i;
                response.clicked = true;
            }
            if (row.double_clicked) {
                selection = i;
                response.activated = true;
            }
        }
    }
    ImGui::EndChild();
    ImGui::PopStyleVar(2);
    ImGui::PopID();
    return response;
}

RowResponse list_row(std::string_view text, Rgba text_colour, bool selected, float row_height) {
    RowResponse response;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return response;
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const ImVec2 local = ImGui::GetCursorPos(); // independent of the scroll position
    const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
    const ImRect bb(pos, ImVec2(pos.x + width, pos.y + row_height));
    const ImGuiID id = ImHashData(&local, sizeof local, window->IDStack.back());
    ImGui::ItemSize(bb);
    if (!ImGui::ItemAdd(bb, id)) return response;
    bool hovered = false;
    bool held = false;
    response.clicked = ImGui::ButtonBehavior(bb, id, &hovered, &held, ImGuiButtonFlags_PressedOnClick);
    note_mouse_focus(id);
    // Double clicks as the system counts them: two clicks may fall between
    // two frames, where ImGui's own timing would miss them.
    const ImRect visible(ImMax(bb.Min, window->ClipRect.Min), ImMin(bb.Max, window->ClipRect.Max));
    for (const Click& click : current_window_input().clicks) {
        if (click.button == MouseButton::Primary && click.count >= 2 && visible.Contains(ImVec2(click.x, click.y))) {
            response.double_clicked = true;
        }
    }
    if (response.double_clicked) response.clicked = true;
    response.clicked = keyboard_activated(id) || response.clicked;

    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (selected) painter.AddRectFilled(bb.Min, bb.Max, colour(theme::NAVY));
    painter.PushClipRect(bb.Min, ImVec2(bb.Max.x, bb.Min.y + row_text_bottom(row_height, theme::BODY_TEXT_SIZE)), true);
    draw_label(painter, ImVec2(bb.Min.x + LIST_ROW_TEXT_OFFSET.x, bb.Min.y + LIST_ROW_TEXT_OFFSET.y), text,
               selected ? theme::WHITE : text_colour, theme::BODY_TEXT_SIZE,
               std::max(1.0f, width - LIST_ROW_WRAP_INSET));
    painter.PopClipRect();
    return response;
}

//-----------------------------------------------------------------------------
// [SECTION] Helper definitions
//-----------------------------------------------------------------------------

namespace {

// The kind is hashed first, on top of the id stack, and its result seeds the hash of the
// rectangle. A control given another rectangle is therefore a new one to ImGui and loses its focus
// or edit.
ImGuiID control_id(const Rect& r, char kind) {
    struct Key {
        Rect rect;
        char kind;
    } key{r, kind};
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // Only the rectangle's bytes and the one letter are hashed, not the struct as a whole: the
    // padding after the letter has no fixed value and would make the id change from call to call.
    return ImHashData(&key.rect, sizeof key.rect, ImHashData(&key.kind, 1, window->IDStack.back()));
}

void push_text_id(std::string_view id) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // PushOverrideID puts the value on the stack as it is, so the parent's id is worked in by hand
    // as the seed; without it the same text in two scopes would collide. The caller ends the scope
    // with PopID.
    ImGui::PushOverrideID(ImHashData(id.data(), id.size(), ImHashData("text-id", 7, window->IDStack.back())));
}

void label_in_area(std::string_view text, float size) {
    ImGui::PushFont(font_for(FontFamily::Proportional, size));
    wrapped_label(text, std::max(1.0f, ImGui::GetContentRegionAvail().x));
    ImGui::PopFont();
}

int text_edit_callback(ImGuiInputTextCallbackData* data) {
    auto* state = static_cast<EditState*>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        // The resize may move the string to another block, so ImGui must be given the new address
        // in the next line or it would write to the old one.
        state->text->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = state->text->data();
        return 0;
    }
    if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
        const std::string_view after(data->Buf, static_cast<std::size_t>(data->BufTextLen));
        LimitedEdit limited = limit_edit(state->before, after, state->max_chars);
        // An edit within the limit is left alone, which keeps ImGui's cursor and selection.
        // Otherwise the whole buffer is replaced, and `after`, which views that buffer, must not
        // be read any more.
        if (limited.text != after) {
            data->DeleteChars(0, data->BufTextLen);
            data->InsertChars(0, limited.text.data(), limited.text.data() + limited.text.size());
            // Set after InsertChars, which moves the cursor itself. The selection is collapsed
            // onto it, because its old ends may lie past the shortened text.
            data->CursorPos = static_cast<int>(limited.cursor);
            data->SelectionStart = data->SelectionEnd = data->CursorPos;
        }
        state->before = std::move(limited.text);
    }
    return 0;
}

void paint_field_border(const ImRect& bb, bool hovered, bool editing) {
    const WidgetLook& look = widget_look(widget_state(hovered, false));
    const Stroke border = editing ? theme::SELECTION_STROKE : look.border;
    const ImRect shape = on_pixel_grid(ImRect(ImVec2(bb.Min.x - look.expansion, bb.Min.y - look.expansion),
                                              ImVec2(bb.Max.x + look.expansion, bb.Max.y + look.expansion)));
    ImGui::GetWindowDrawList()->AddRect(shape.Min, shape.Max, colour(border.colour), 0, 0, border.width);
}

void paint_text_cursor(ImGuiID id, const ImRect& field, const std::string& text) {
    const ImGuiInputTextState* state = ImGui::GetInputTextState(id);
    if (state == nullptr || !ImGui::IsItemActive()) return;
    const float size = theme::BODY_TEXT_SIZE;
    // ImGui counts the cursor in characters while the text is UTF-8. In "né5" a cursor of 2 stands
    // after three bytes, so cutting at byte 2 would split the "é".
    const std::string_view before = utf8::take_chars(text, static_cast<std::size_t>(std::max(0, state->Stb.cursor)));
    const float offset = text_size(FontFamily::Proportional, size, before).x;
    // With the field's left edge at 100, 30 points of text before the cursor and a scroll of 10,
    // the cursor stands at 120 plus the padding.
    const float x = std::floor(field.Min.x + TEXT_FIELD_PADDING.x + offset - state->ScrollX);
    const float top = field.Min.y + TEXT_FIELD_PADDING.y;
    // This draw list is not clipped to the field, so a cursor scrolled out of it would be painted
    // over its neighbours.
    if (x < field.Min.x || x > field.Max.x) return;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    // ImGui sets the timer below 0 after a key press; raising it to 0 starts the phases from their
    // beginning.
    if (text_cursor_visible(std::max(0.0f, state->CursorAnim))) {
        painter.AddRectFilled(ImVec2(x, top), ImVec2(x + theme::TEXT_CURSOR.width, top + size),
                              colour(theme::TEXT_CURSOR.colour));
    } else {
        painter.AddRectFilled(ImVec2(x, top), ImVec2(x + 1, top + size), colour(theme::TEXT_FIELD_FILL));
    }
}

// Hands back the box for the caller to paint, since check boxes and radio buttons differ only
// there. `box` is set on every path, `state` only when the item is not clipped.
bool box_with_label(const Rect& r, char kind, std::string_view label, WidgetState& state, ImRect& box) {
    const ImRect area = screen_rect(r);
    const ImGuiID id = control_id(r, kind);
    const std::string text = strip_access_marks(label);
    const ImVec2 label_size = text_size(FontFamily::Proportional, theme::BODY_TEXT_SIZE, text);
    // In screen coordinates in spite of its name, as it is derived from `area`.
    const Rect local_box = check_box_square({area.Min.x, area.Min.y, area.Max.x, area.Max.y});
    box = ImRect(ImVec2(local_box.x0, local_box.y0), ImVec2(local_box.x1, local_box.y1));
    const Point label_pos = check_box_label_pos({area.Min.x, area.Min.y, area.Max.x, area.Max.y}, label_size.y);
    // The area that reacts runs from the rectangle's left edge to the end of the label and is as
    // tall as the taller of box and label, so a label longer than the rectangle can be clicked to
    // its end.
    const ImRect bb(ImVec2(area.Min.x, std::min(box.Min.y, label_pos.y)),
                    ImVec2(label_pos.x + label_size.x, std::max(box.Max.y, label_pos.y + label_size.y)));
    ImGui::SetCursorScreenPos(area.Min);
    // The layout is given the rectangle, not the larger reacting area, so a long label does not
    // widen the content of a scroll area.
    ImGui::ItemSize(area);
    if (!ImGui::ItemAdd(bb, id)) return false;
    const auto [pressed, hovered, held] = press_behavior(bb, id);
    state = widget_state(hovered, held);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    draw_label(painter, ImVec2(label_pos.x, std::floor(label_pos.y)), text, theme::BLACK, theme::BODY_TEXT_SIZE);
    if (focus_stop(id)) {
        // Around the label, as the system marks a focused box.
        paint_focus_mark(painter, ImRect(ImVec2(label_pos.x - LABEL_MARK_GAP, std::floor(label_pos.y) - 1),
                                         ImVec2(label_pos.x + label_size.x + LABEL_MARK_GAP,
                                                std::floor(label_pos.y) + label_size.y + 1)));
    }
    return pressed;
}

void draw_check_mark(ImDrawList& painter, const ImRect& box, Rgba ink) {
    const float w = box.GetWidth();
    // In a box 10 points wide the stroke runs from (2, 5) down to (4.2, 7.2) and up to (8, 2.5).
    const ImVec2 a(box.Min.x + w * 0.2f, box.Min.y + w * 0.5f);
    const ImVec2 b(box.Min.x + w * 0.42f, box.Min.y + w * 0.72f);
    const ImVec2 c(box.Min.x + w * 0.8f, box.Min.y + w * 0.25f);
    painter.AddLine(a, b, colour(ink), 1.6f);
    painter.AddLine(b, c, colour(ink), 1.6f);
}

bool popup_entry(std::size_t index, std::string_view text, bool selected) {
    // The index is the id, so two entries with the same text stay apart.
    ImGui::PushID(static_cast<int>(index));
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    // Always passed as not selected: the navy fill below replaces ImGui's own selected look.
    bool clicked = ImGui::Selectable("##entry", false);
    if (selected) ImGui::SetItemDefaultFocus();
    clicked = keyboard_activated(ImGui::GetItemID()) || clicked;
    // Starts at the cursor rather than at the item's own corner, which ImGui moves outward by part
    // of the item spacing.
    const ImRect entry(pos, ImGui::GetItemRectMax());
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (selected) painter.AddRectFilled(entry.Min, entry.Max, colour(theme::NAVY));
    draw_label(painter, pos, text, selected ? theme::WHITE : theme::BLACK, theme::BODY_TEXT_SIZE);
    ImGui::PopID();
    return clicked;
}

void reserve_entry_width(const std::vector<std::string>& entries) {
    float widest = 0;
    for (const std::string& entry : entries) {
        widest = std::max(widest, text_size(FontFamily::Proportional, theme::BODY_TEXT_SIZE, entry).x);
    }
    // An item without height that only widens the content. The native menu window does not need
    // it, as its width is computed beforehand.
    ImGui::Dummy(ImVec2(widest, 0));
}

} // namespace

} // namespace pingwick
