/*
 * Fills the preferences dialog's state from the settings, reads the typed speed factor back into a
 * number and words the video test's result.
 */
#include "dialogs/preferences.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "base/utf8.h"

namespace pingwick {

PrefsState prefs_dialog_from_settings(const Settings& settings) {
    return PrefsState{copy_settings(settings), std::to_string(settings.anim_speed), std::nullopt};
}

// " +250 " gives 250, "5" is raised to 10 and "5000" lowered to 1000, while "", "+", "-5" and
// "12%" give 100.
std::uint32_t parse_speed_text(std::string_view text) {
    std::string_view digits = utf8::trim(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return DEFAULT_SPEED;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return DEFAULT_SPEED;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        // 4294967295 still passes and is limited to 1000; 4294967296 gives 100.
        if (value > std::numeric_limits<std::uint32_t>::max()) return DEFAULT_SPEED;
    }
    return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(value, MIN_SPEED, MAX_SPEED));
}

std::string video_result_text(std::uint64_t rating_ms) {
    return fmt::format("Video Speed Rating (smaller is faster): {}Msec\nRecommended speed factor: 100%",
                       std::max<std::uint64_t>(rating_ms, 1));
}

} // namespace pingwick
