#include "ui/control_drawing.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "ui/focus_ring.h"
#include "ui/fonts.h"
#include "ui/text_limits.h"
#include "ui/theme.h"
#include "ui/window_input.h"

namespace pingwick {

namespace {

const ImGuiID MOUSE_FOCUS_KEY = ImHashStr("##mouse-focus");

// One ring per ImGui context (one per native window), dropped with it.
struct FocusState {
    FocusRing ring;
    ImGuiWindow* window = nullptr; // the window whose content is in the ring; null while none is open
    ImGuiID moved_to = 0;          // where a Tab of this frame put the focus
    int depth = 0;                 // a frame drawn inside another (embedded dialogs) joins the outer ring
};

thread_local std::unordered_map<const ImGuiContext*, FocusState> g_focus;

FocusState& focus_state() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    auto [at, added] = g_focus.try_emplace(context);
    if (added) {
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_Shutdown;
        hook.Callback = [](ImGuiContext* gone, ImGuiContextHook*) { g_focus.erase(gone); };
        ImGui::AddContextHook(context, &hook);
    }
    return at->second;
}

// A scroll area (a list) drawn in `parent`; its pop-ups are not.
bool in_child_of(const ImGuiWindow* window, const ImGuiWindow* parent) {
    return window != nullptr && window->ParentWindow == parent && (window->Flags & ImGuiWindowFlags_ChildWindow) != 0 &&
           (window->Flags & ImGuiWindowFlags_Popup) == 0;
}

// The ring's control that holds ImGui's focus: the item with the navigation
// focus, a field being edited, or a list whose rows took it (a child
// window, known in its parent by its child id).
std::optional<std::uint32_t> focused_in(const FocusState& state) {
    const ImGuiContext& g = *GImGui;
    if (g.ActiveId != 0) return g.ActiveId;
    if (g.NavWindow == nullptr || g.NavId == 0) return std::nullopt;
    if (g.NavWindow == state.window) return g.NavId;
    if (in_child_of(g.NavWindow, state.window)) return g.NavWindow->ChildId;
    // An open drop-down list: the focus stays with the field that opened it.
    if (g.OpenPopupStack.Size > 0 && state.window->NavLastIds[0] != 0) return state.window->NavLastIds[0];
    return std::nullopt;
}

bool focus_shown(ImGuiID id) {
    const ImGuiContext& g = *GImGui;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const bool has = (g.NavId == id && g.NavWindow == window) ||
                     (g.NavWindow != nullptr && g.NavWindow->ParentWindow == window && g.NavWindow->ChildId == id);
    return has && !g.NavDisableHighlight;
}

} // namespace

void begin_focus_ring() {
    FocusState& state = focus_state();
    if (state.depth++ > 0) return;
    state.ring.begin_frame();
    state.window = ImGui::GetCurrentWindow();
    state.moved_to = 0;
    const WindowInput& input = current_window_input();
    if (!has_focus_move(input.key_presses) || state.ring.order().empty()) return;
    ImGuiContext& g = *GImGui;
    // Until the user gives the focus (a Tab, a click) it rests, unseen, on
    // the first control, so the first Tab reaches the second.
    std::optional<std::uint32_t> current = focused_in(state);
    const bool in_list = in_child_of(g.NavWindow, state.window); // a row was clicked
    const bool given = !g.NavDisableHighlight || g.ActiveId != 0 || in_list || g.OpenPopupStack.Size > 0 ||
                       (current &&
                        static_cast<ImGuiID>(ImGui::GetStateStorage()->GetInt(MOUSE_FOCUS_KEY, 0)) == *current);
    if (!given || !current) current = state.ring.order().front();
    const std::optional<std::uint32_t> target = state.ring.after(current, input.key_presses);
    if (!target) return;
    // The focus leaves an open list or a field being edited (its text stays).
    // ImGui would hand the focus back to the list's field: the ring gives it.
    if (g.OpenPopupStack.Size > 0) ImGui::ClosePopupToLevel(0, false);
    if (g.ActiveId != 0) ImGui::ClearActiveID();
    ImGui::FocusWindow(state.window);
    ImGui::SetFocusID(*target, state.window);
    g.NavDisableHighlight = false;
    ImGui::GetStateStorage()->SetInt(MOUSE_FOCUS_KEY, 0);
    state.moved_to = *target;
}

void end_focus_ring() {
    FocusState& state = focus_state();
    if (state.depth > 0 && --state.depth == 0) state.window = nullptr;
}

// A control joins the ring unless it is disabled or reaches past the
// window's edge (a control only a taller layout shows): Tab passes over it.
// Controls in a scroll area of their own are left out too: the focus is
// given in the frame's window.
void join_ring(FocusState& state, ImGuiID id, const ImRect* bb = nullptr) {
    if (state.window == nullptr || (GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled) != 0) return;
    if (bb != nullptr && !state.window->InnerRect.Contains(*bb)) return;
    state.ring.add(id);
}

bool focus_stop(ImGuiID id) {
    FocusState& state = focus_state();
    const ImGuiLastItemData& item = GImGui->LastItemData;
    if (ImGui::GetCurrentWindow() == state.window) join_ring(state, id, item.ID == id ? &item.Rect : nullptr);
    return focus_shown(id);
}

void input_focus_stop(ImGuiID id) {
    FocusState& state = focus_state();
    if (ImGui::GetCurrentWindow() == state.window) join_ring(state, id);
    // ImGui's own request to edit the navigation focus, made by hand: its
    // Tab and activation keys are not its own in our windows.
    if (state.moved_to == id) GImGui->NavActivateInputId = id;
}

ImRect focus_mark_inside(const ImRect& bb) {
    constexpr float INSET = 4; // points
    if (bb.GetWidth() <= 2 * INSET || bb.GetHeight() <= 2 * INSET) return bb;
    return {ImVec2(bb.Min.x + INSET, bb.Min.y + INSET), ImVec2(bb.Max.x - INSET, bb.Max.y - INSET)};
}

bool focused_list(ImGuiID list_id) {
    const ImGuiContext& g = *GImGui;
    ImGuiWindow* list = ImGui::GetCurrentWindow();
    return g.NavWindow != nullptr && (g.NavWindow == list || (g.NavWindow == list->ParentWindow && g.NavId == list_id));
}

bool list_focus_shown(ImGuiID list_id) { return focused_list(list_id) && !GImGui->NavDisableHighlight; }

bool list_keys(std::optional<std::size_t>& selection, std::size_t rows, float row_step, float visible_height) {
    ImGuiWindow* list = ImGui::GetCurrentWindow();
    const ImGuiID list_id = list->ChildId;
    if (list_id == 0 || list->ParentWindow == nullptr) return false;
    FocusState& state = focus_state();
    if (state.window == list->ParentWindow) {
        const ImRect bb = list->Rect();
        join_ring(state, list_id, &bb);
    }
    const WindowInput& input = current_window_input();
    if (!focused_list(list_id) || (!was_pressed(input, PressKey::Up) && !was_pressed(input, PressKey::Down)))
        return false;
    // The arrows are the list's, not a move to the control beside it.
    ImGui::NavMoveRequestCancel();
    const std::optional<std::size_t> moved = list_selection_after(input.key_presses, selection, rows);
    if (!moved || moved == selection) return false;
    selection = moved;
    const float top = static_cast<float>(*moved) * row_step;
    if (top < ImGui::GetScrollY()) ImGui::SetScrollY(top);
    else if (top + row_step > ImGui::GetScrollY() + visible_height) ImGui::SetScrollY(top + row_step - visible_height);
    return true;
}

void paint_focus_mark(ImDrawList& painter, const ImRect& bb) {
    const ImU32 ink = colour(theme::BLACK);
    const float x0 = std::floor(bb.Min.x);
    const float y0 = std::floor(bb.Min.y);
    const float x1 = std::floor(bb.Max.x) - 1;
    const float y1 = std::floor(bb.Max.y) - 1;
    // Every other pixel, as the system draws it.
    for (float x = x0; x <= x1; x += 2) {
        painter.AddRectFilled(ImVec2(x, y0), ImVec2(x + 1, y0 + 1), ink);
        painter.AddRectFilled(ImVec2(x, y1), ImVec2(x + 1, y1 + 1), ink);
    }
    for (float y = y0; y <= y1; y += 2) {
        painter.AddRectFilled(ImVec2(x0, y), ImVec2(x0 + 1, y + 1), ink);
        painter.AddRectFilled(ImVec2(x1, y), ImVec2(x1 + 1, y + 1), ink);
    }
}

ImU32 colour(Rgba c) {
    c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * ImGui::GetStyle().Alpha + 0.5f);
    return packed(c);
}

ImVec2 control_origin() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    return window->ContentRegionRect.Min;
}

ImRect screen_rect(const Rect& r) {
    const ImVec2 origin = control_origin();
    return {ImVec2(origin.x + r.x0, origin.y + r.y0), ImVec2(origin.x + r.x1, origin.y + r.y1)};
}

bool keyboard_activated(ImGuiID id) {
    ImGuiContext& g = *GImGui;
    if (g.CurrentItemFlags & ImGuiItemFlags_Disabled) return false;
    if (g.NavId != id || g.NavWindow != ImGui::GetCurrentWindow() || g.ActiveId != 0) return false;
    // ImGui also puts its (invisible) navigation focus on a new window's
    // first item; only focus the user gave, by keyboard or by a click, counts.
    const bool by_click = static_cast<ImGuiID>(ImGui::GetStateStorage()->GetInt(MOUSE_FOCUS_KEY, 0)) == id;
    if (g.NavDisableHighlight && !by_click) return false;
    const WindowInput& input = current_window_input();
    return was_pressed(input, PressKey::Enter) || was_pressed(input, PressKey::Space);
}

void note_mouse_focus(ImGuiID id) {
    ImGuiContext& g = *GImGui;
    if (g.ActiveId == id && g.ActiveIdSource == ImGuiInputSource_Mouse) {
        ImGui::GetStateStorage()->SetInt(MOUSE_FOCUS_KEY, static_cast<int>(id));
    }
}

Press press_behavior(const ImRect& bb, ImGuiID id) {
    Press press;
    press.pressed = ImGui::ButtonBehavior(bb, id, &press.hovered, &press.held);
    note_mouse_focus(id);
    press.pressed = keyboard_activated(id) || press.pressed;
    return press;
}

ImRect on_pixel_grid(const ImRect& bb) {
    return {ImVec2(std::round(bb.Min.x), std::round(bb.Min.y)), ImVec2(std::round(bb.Max.x), std::round(bb.Max.y))};
}

void paint_horizontal_line(ImDrawList& painter, float x0, float x1, float y, Rgba line_colour) {
    const float row = std::floor(y);
    painter.AddRectFilled(ImVec2(std::round(x0), row), ImVec2(std::round(x1), row + 1), colour(line_colour));
}

void paint_widget_box(ImDrawList& painter, const ImRect& bb, WidgetState state, bool button) {
    const WidgetLook& look = widget_look(state);
    const ImRect shape = on_pixel_grid(ImRect(ImVec2(bb.Min.x - look.expansion, bb.Min.y - look.expansion),
                                              ImVec2(bb.Max.x + look.expansion, bb.Max.y + look.expansion)));
    painter.AddRectFilled(shape.Min, shape.Max, colour(button ? look.button_fill : look.fill), look.corner_radius);
    painter.AddRect(shape.Min, shape.Max, colour(look.border.colour), look.corner_radius, 0, look.border.width);
}

void paint_shadow(ImDrawList& painter, const ImRect& bb, const Shadow& shadow, float rounding) {
    constexpr int LAYERS = 4;
    const ImVec2 min(bb.Min.x + shadow.offset.x - shadow.spread, bb.Min.y + shadow.offset.y - shadow.spread);
    const ImVec2 max(bb.Max.x + shadow.offset.x + shadow.spread, bb.Max.y + shadow.offset.y + shadow.spread);
    Rgba layer = shadow.colour;
    layer.a = static_cast<std::uint8_t>(shadow.colour.a / LAYERS);
    painter.PushClipRectFullScreen();
    for (int i = LAYERS; i >= 1; --i) {
        const float grow = shadow.blur / 2 * static_cast<float>(i) / LAYERS;
        painter.AddRectFilled(ImVec2(min.x - grow, min.y - grow), ImVec2(max.x + grow, max.y + grow), colour(layer),
                              rounding + grow);
    }
    painter.PopClipRect();
}

void draw_label(ImDrawList& painter, ImVec2 pos, std::string_view text, Rgba text_colour, float size,
                float wrap_width) {
    if (text.empty()) return; // ImGui would measure a null end as a C string
    ImFont* font = font_for(FontFamily::Proportional, size);
    painter.AddText(font, size, pos, colour(text_colour), text.data(), text.data() + text.size(), wrap_width);
}

bool button_in(const ImRect& bb, ImGuiID id, std::string_view label, float label_size) {
    // The layout takes the button where it stands, not from wherever the
    // cursor was: a scroll area holding fixed buttons gains no extra height.
    ImGui::SetCursorScreenPos(bb.Min);
    ImGui::ItemSize(bb);
    if (!ImGui::ItemAdd(bb, id)) return false;
    const auto [pressed, hovered, held] = press_behavior(bb, id);
    const WidgetState state = widget_state(hovered, held);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    paint_widget_box(painter, bb, state, true);
    const std::string text = strip_access_marks(label);
    const ImVec2 size = text_size(FontFamily::Proportional, label_size, text);
    const ImVec2 pos(std::floor(bb.Min.x + (bb.GetWidth() - size.x) / 2),
                     std::floor(bb.Min.y + (bb.GetHeight() - size.y) / 2));
    draw_label(painter, pos, text, widget_look(state).foreground.colour, label_size);
    if (focus_stop(id)) paint_focus_mark(painter, focus_mark_inside(bb));
    return pressed;
}

} // namespace pingwick
