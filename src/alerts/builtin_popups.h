// The pop-ups built into the program: drawn in code, announced by a short
// tone melody, and gathered with a randomiser into the "Built-in" library.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "media/audio_player.h"
#include "media/cartoon_library.h"

namespace pingwick {

struct BuiltinPopup {
    std::string_view id; // the action tag
    std::string_view description;
    std::span<const ToneNote> tones;
};

namespace builtin_tones {
inline constexpr ToneNote ALARMCLOCK[] = {{880, 90}, {0, 40}, {880, 90}, {0, 40}, {880, 90}, {0, 40}, {880, 250}};
inline constexpr ToneNote BELL[] = {{659, 200}, {523, 200}, {587, 200}, {392, 400}};
inline constexpr ToneNote STICKYNOTE[] = {{523, 120}, {659, 120}, {784, 240}};
inline constexpr ToneNote ROCKET[] = {{300, 80}, {400, 80}, {500, 80}, {600, 80}, {800, 200}};
inline constexpr ToneNote SUNSHINE[] = {{784, 150}, {988, 150}, {1175, 300}};
inline constexpr ToneNote OWL[] = {{440, 250}, {0, 80}, {392, 250}, {0, 80}, {440, 400}};
} // namespace builtin_tones

// The row number is the built-in number: the picture drawn and the entry's index.
inline constexpr std::array<BuiltinPopup, 6> BUILTIN_POPUPS{{
    {"alarmclock", "A ringing alarm clock with your message", builtin_tones::ALARMCLOCK},
    {"bell", "A swinging bell rings in your message", builtin_tones::BELL},
    {"stickynote", "A sticky note flutters onto the screen", builtin_tones::STICKYNOTE},
    {"rocket", "A little rocket delivers your message", builtin_tones::ROCKET},
    {"sunshine", "A smiling sun with good news", builtin_tones::SUNSHINE},
    {"owl", "A wise owl reminds you", builtin_tones::OWL},
}};

inline constexpr std::string_view BUILTIN_LIBRARY_NAME = "Built-in";
inline constexpr std::string_view RANDOM_BUILTIN_ID = "randombuiltin";

// The Built-in library: the six rows as BuiltIn entries, then the randomiser.
// It has no module and must stand first in the library list (library_index 0).
CartoonLibrary builtin_library();

} // namespace pingwick
