// Routing SDL's events to the hosted windows they are for (SDL types; only
// _gui files include this).
#pragma once

#include <SDL.h>

#include "ui/hosted_window.h"

namespace pingwick {

// The SDL id of the window an event is for; 0 for none.
Uint32 event_window_id(const SDL_Event& event);

// Cutting a colour-keyed window to its drawing exposes it; it repaints on its
// own schedule, and a repaint at once would cut it again.
bool is_own_exposure(const HostedWindow& window, const SDL_Event& event);

// Clears what the window's last frame gathered: its input, presses and events.
void reset_frame_input(HostedWindow& window);

// Takes an event for the window into this frame's input, or holds it back
// for the next frame.
void route_to_window(HostedWindow& window, const SDL_Event& event);

} // namespace pingwick
