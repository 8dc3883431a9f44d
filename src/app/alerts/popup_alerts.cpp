#include "app/alerts/popup_alerts.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "anim2/animation_frame.h"
#include "app/alerts/execute_reminder.h"
#include "media/audio_player.h"
#include "media/sound_lookup.h"

namespace pingwick {

float alert_speed_factor(std::uint32_t anim_speed) {
    return static_cast<float>(std::max<std::uint32_t>(anim_speed, 10)) / 100.0f;
}

namespace {

// Bitmaps of one library through the texture cache; none without an uploader
// or once the library is gone (bitmap_texture checks the index).
CartoonTextureLookup library_textures(AppState& state, AlertWindows& windows, std::uint64_t library_index) {
    TextureUploader* uploader = windows.textures();
    if (uploader == nullptr || library_index > std::numeric_limits<std::size_t>::max()) return {};
    const auto index = static_cast<std::size_t>(library_index);
    return [&state, uploader, index](std::uint16_t bitmap_id, std::uint16_t mask_id) {
        return bitmap_texture(state.texture_cache, *uploader, state.libraries, index, bitmap_id, mask_id);
    };
}

void key_colour(Alert& alert, AlertWindows& windows) {
    if (!alert.color_key_applied) alert.color_key_applied = windows.apply_colour_key(alert);
}

// The snapshot's pixels become its texture "shot-{id}" once; a snapshot
// whose size does not match its pixels is dropped unread.
void upload_snapshot(Alert& alert, AlertWindows& windows) {
    if (alert.snapshot_texture || !alert.snapshot) return;
    TextureUploader* uploader = windows.textures();
    if (uploader == nullptr) return;
    std::vector<std::uint32_t> pixels = std::move(*alert.snapshot);
    alert.snapshot.reset();
    const std::uint64_t w = alert.snapshot_width;
    const std::uint64_t h = alert.snapshot_height;
    constexpr std::uint64_t UINT32_LIMIT = std::numeric_limits<std::uint32_t>::max();
    if (w == 0 || h == 0 || w > UINT32_LIMIT || h > UINT32_LIMIT || pixels.size() != w * h) return;
    TextureImage image{fmt::format("shot-{}", alert.id), static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
                       std::move(pixels)};
    if (TextureHandle texture = uploader->upload(image)) alert.snapshot_texture = std::move(texture);
}

void play_cue(AppState& state, std::uint64_t library_index, const SoundCue& cue) {
    if (cue.source == CueSource::Resource) {
        if (library_index > std::numeric_limits<std::size_t>::max()) return;
        if (auto bytes = cue_resource_bytes(state.libraries, static_cast<std::size_t>(library_index), cue.name)) {
            play_wav(state.audio, *bytes);
        }
        return;
    }
    play_sound_by_name(state.audio, state.sound_cache, state.settings.sound_dir, state.media_folder, cue.name);
}

float age_of(const AppState& state, const Alert& alert) { return alert_age_seconds(alert.created, state.frame_time); }

} // namespace

AlertWindowResult show_popup_alert(AppState& state, Alert& alert, AlertWindows& windows) {
    const float t = age_of(state, alert);
    const float speed = alert_speed_factor(state.settings.anim_speed);
    const PopupWindowLayout layout = popup_window_layout(*alert.popup, t, speed, state.monitor_size.width,
                                                         state.monitor_size.height,
                                                         library_textures(state, windows, alert.popup->library_index));
    PopupScene scene;
    scene.origin = {layout.bounds.x0, layout.bounds.y0};
    scene.items = layout.items;
    scene.slide = layout.slide;
    scene.t = t;
    scene.appeared = layout.appeared;
    scene.balloon_rect = layout.balloon_rect;
    scene.balloon_texture = layout.balloon_texture;
    scene.tail_left = layout.tail_left;
    scene.text = alert.text;
    scene.has_reminder = alert.reminder_index.has_value();
    AlertWindowResult shown = windows.show_popup_window(alert, scene, layout.bounds);
    key_colour(alert, windows);
    return shown;
}

AlertWindowResult show_cartoon_alert(AppState& state, Alert& alert, AlertWindows& windows) {
    if (alert.snapshot_due) {
        // At start-up the main window is still an empty frame until it has
        // drawn: the photograph waits for it, and the cartoon for the photograph.
        if (!windows.program_windows_drawn()) return {};
        take_desktop_snapshot(alert, state.monitor_size.width, state.monitor_size.height, state.pixels_per_point);
        alert.snapshot_due = false;
        alert.created = state.frame_time;
    }
    upload_snapshot(alert, windows);
    const float t = age_of(state, alert);
    const float elapsed_ms = t * 1000;
    const float w = state.monitor_size.width;
    const float h = state.monitor_size.height;
    const AnimParams params{w, h, h - TASKBAR_BAND, alert_speed_factor(state.settings.anim_speed), alert.seed};
    const std::uint64_t library = alert.popup->library_index;
    const auto animation = static_cast<std::uint64_t>(alert.popup->index);
    const std::size_t library_index = library > std::numeric_limits<std::size_t>::max()
                                          ? std::numeric_limits<std::size_t>::max()
                                          : static_cast<std::size_t>(library);
    const AnimationFrame frame = animation_frame(animation, elapsed_ms, params, state.libraries, library_index,
                                                 alert.ending.has_value(),
                                                 alert.ending ? alert.ending->ending_start_ms : 0.0f);
    if (frame.finished) return {finished_command(alert.ending), false};

    play_due_cues(alert.cue_played, frame.cues, elapsed_ms, state.settings.sound_enabled,
                  [&](const SoundCue& cue) { play_cue(state, library, cue); });

    const CartoonTextureLookup textures = library_textures(state, windows, library);
    CartoonOverlay overlay;
    overlay.text = alert.text;
    overlay.items = cartoon_items(frame.draws, textures, alert.snapshot_texture);
    overlay.has_reminder = alert.reminder_index.has_value();
    overlay.message_pos = frame.message_pos;
    overlay.balloon = cartoon_balloon(frame, textures);
    overlay.controls_shown = frame.controls_shown && !alert.ending;
    AlertWindowResult shown = windows.show_cartoon_overlay(alert, overlay, w, h - 1);
    key_colour(alert, windows);

    AlertActionSlot slot = shown.slot;
    if (shown.dismissed && slot.action == AlertAction::None) slot.action = AlertAction::Close;
    return {overlay_command(animation, alert.ending, slot, elapsed_ms), false};
}

} // namespace pingwick
