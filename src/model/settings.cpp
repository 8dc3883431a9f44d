#include "model/settings.h"

#include <array>
#include <exception>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "base/utf8.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace pingwick {

Settings default_settings() {
    Settings settings;
    const std::filesystem::path dir = app_data_dir();
    settings.reminder_file = platform::path_text(dir / "myevents.evt");
    settings.sound_dir = platform::path_text(dir / "sounds");
    return settings;
}

Settings copy_settings(const Settings& settings) { return settings; }

std::filesystem::path app_data_dir() { return platform::app_data_root() / "Pingwick"; }

std::filesystem::path settings_path() { return app_data_dir() / "settings.json"; }

namespace {

//-----------------------------------------------------------------------------
// The keys: one table for reading and writing
//-----------------------------------------------------------------------------

// A key's field; its type is the JSON type the key takes.
using SettingsField = std::variant<std::string Settings::*, bool Settings::*, std::uint32_t Settings::*,
                                   std::vector<std::string> Settings::*>;

struct SettingsKey {
    std::string_view name;
    SettingsField field;
};

// In file order, which is also the order of the top-level array form.
constexpr std::array<SettingsKey, 11> SETTINGS_KEYS = {{
    {"reminder_file", &Settings::reminder_file},
    {"log_file", &Settings::log_file},
    {"sound_dir", &Settings::sound_dir},
    {"sound_enabled", &Settings::sound_enabled},
    {"color_highlights", &Settings::color_highlights},
    {"start_with_windows", &Settings::start_with_windows},
    {"anim_speed", &Settings::anim_speed},
    {"last_started", &Settings::last_started},
    {"stored_messages", &Settings::stored_messages},
    {"confirm_close", &Settings::confirm_close},
    {"version", &Settings::version},
}};

std::optional<std::size_t> key_number(std::string_view name) {
    for (std::size_t i = 0; i < SETTINGS_KEYS.size(); ++i) {
        if (SETTINGS_KEYS[i].name == name) return i;
    }
    return std::nullopt;
}

//-----------------------------------------------------------------------------
// Reading: the JSON library's events, checked against the file's rules
//-----------------------------------------------------------------------------

// A skipped unknown member may nest this many containers below its value's
// outermost one; a deeper file is no settings file and is refused.
constexpr int MAX_SKIP_DEPTH = 128;

// The handler nlohmann::json::sax_parse drives. Each event returns false to
// stop the parse at the first broken rule: a duplicate key, a value not of its
// key's type (null included), a number that is not an unsigned 32-bit
// integer, a top-level value that is neither object nor array, or an array
// form longer than the key list.
class SettingsReader {
public:
    explicit SettingsReader(Settings& out) : out_(out) {}

    bool null() { return skip_scalar(); }
    bool boolean(bool value) { return skip_scalar() || store(value); }
    // The library sends only numbers with a minus sign here.
    bool number_integer(std::int64_t) { return skip_scalar(); }
    bool number_unsigned(std::uint64_t value) {
        if (skip_scalar()) return true;
        return value <= std::numeric_limits<std::uint32_t>::max() && store(static_cast<std::uint32_t>(value));
    }
    bool number_float(double, const std::string&) { return skip_scalar(); }
    bool string(std::string& value) {
        if (skip_scalar()) return true;
        if (in_messages_) {
            out_.stored_messages.push_back(std::move(value));
            return true;
        }
        return store(std::move(value));
    }
    bool binary(nlohmann::json::binary_t&) { return false; } // JSON text has none

    bool start_object(std::size_t) {
        if (skip_container()) return skip_depth_ - 1 <= MAX_SKIP_DEPTH;
        if (depth_ > 0) return false; // no key takes an object
        depth_ = 1;
        return true;
    }
    bool key(std::string& name) {
        if (skip_depth_ > 0) return true;
        const auto key = key_number(name);
        if (!key) {
            skip_member_ = true;
            return true;
        }
        if (seen_[*key]) return false;
        seen_[*key] = true;
        pending_key_ = key;
        return true;
    }
    bool end_object() { return close(); }

    bool start_array(std::size_t) {
        if (skip_container()) return skip_depth_ - 1 <= MAX_SKIP_DEPTH;
        if (depth_ == 0) {
            depth_ = 1;
            top_array_ = true;
            return true;
        }
        if (in_messages_) return false;
        const auto key = next_key();
        if (!key || !std::holds_alternative<std::vector<std::string> Settings::*>(SETTINGS_KEYS[*key].field))
            return false;
        out_.stored_messages.clear();
        in_messages_ = true;
        return true;
    }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

private:
    // A scalar that is, or lies inside, a skipped member's value.
    bool skip_scalar() {
        if (skip_depth_ > 0) return true;
        if (!skip_member_) return false;
        skip_member_ = false;
        return true;
    }

    // A container that is, or lies inside, a skipped member's value.
    bool skip_container() {
        if (skip_member_) {
            skip_member_ = false;
            skip_depth_ = 1;
            return true;
        }
        if (skip_depth_ == 0) return false;
        ++skip_depth_;
        return true;
    }

    bool close() {
        if (skip_depth_ > 0) {
            --skip_depth_;
        } else if (in_messages_) {
            in_messages_ = false;
        } else {
            depth_ = 0;
        }
        return true;
    }

    // The key the next value at the top level belongs to.
    std::optional<std::size_t> next_key() {
        if (!top_array_) return std::exchange(pending_key_, std::nullopt);
        if (array_index_ >= SETTINGS_KEYS.size()) return std::nullopt;
        return array_index_++;
    }

    // A scalar for the current key, when it is of that key's type.
    template <class T>
    bool store(T&& value) {
        using Field = std::decay_t<T> Settings::*;
        if (depth_ == 0 || in_messages_) return false;
        const auto key = next_key();
        if (!key) return false;
        const auto* field = std::get_if<Field>(&SETTINGS_KEYS[*key].field);
        if (!field) return false;
        out_.*(*field) = std::forward<T>(value);
        return true;
    }

    Settings& out_;
    int depth_ = 0;                          // 1 inside the top-level object or array
    bool top_array_ = false;                 // the top level is the array form
    std::size_t array_index_ = 0;            // array form: elements read
    std::optional<std::size_t> pending_key_; // object form: the member whose value comes next
    std::array<bool, SETTINGS_KEYS.size()> seen_{};
    bool in_messages_ = false; // inside the stored_messages array
    bool skip_member_ = false; // the next value belongs to an unknown member
    int skip_depth_ = 0;       // containers open inside a skipped value
};

//-----------------------------------------------------------------------------
// Writing
//-----------------------------------------------------------------------------

// Invalid UTF-8 becomes one U+FFFD per bad byte. The library's own
// replacement folds a cut sequence into one, which would read back differently.
std::string valid_utf8(const std::string& text) {
    return utf8::is_valid(text) ? text : utf8::encode(utf8::decode(text));
}

nlohmann::ordered_json json_value(const Settings& settings, const SettingsField& field) {
    return std::visit(
        [&](auto member) -> nlohmann::ordered_json {
            using Value = std::decay_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                return valid_utf8(settings.*member);
            } else if constexpr (std::is_same_v<Value, std::vector<std::string>>) {
                nlohmann::ordered_json list = nlohmann::ordered_json::array();
                for (const std::string& item : settings.*member) list.push_back(valid_utf8(item));
                return list;
            } else {
                return settings.*member;
            }
        },
        field);
}

} // namespace

std::optional<Settings> parse_settings(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The library would skip a byte-order mark and take a NUL byte for the end
    // of the text; neither belongs in the file (a JSON text has no raw NUL).
    if (!utf8::is_valid(text) || text.starts_with("\xEF\xBB\xBF") || text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    Settings settings = default_settings();
    SettingsReader reader(settings);
    try {
        if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt; // out of memory: settings never stop the program
    }
    return settings;
}

Settings load_settings(const std::filesystem::path& path) {
    Settings settings = default_settings();
    if (const auto bytes = platform::read_file(path)) {
        if (auto parsed = parse_settings(*bytes)) settings = std::move(*parsed);
    }
    settings.version = SETTINGS_VERSION;
    return settings;
}

std::filesystem::path damaged_settings_path(const std::filesystem::path& path, unsigned n) {
    std::filesystem::path name = path.stem();
    name += n <= 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
    name += path.extension();
    return path.parent_path() / name;
}

LoadedSettings load_settings_keeping_damaged(const std::filesystem::path& path) {
    LoadedSettings loaded{default_settings(), std::nullopt};
    loaded.settings.version = SETTINGS_VERSION;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return loaded; // a first start
    const auto bytes = platform::read_file(path);
    if (bytes) {
        if (auto parsed = parse_settings(*bytes)) {
            loaded.settings = std::move(*parsed);
            loaded.settings.version = SETTINGS_VERSION;
            return loaded;
        }
    }
    DamagedSettings damaged{path, std::nullopt, {}};
    // Enough names for every damaged start a user could meet; the search ends.
    constexpr unsigned MAX_KEPT_COPIES = 1000;
    for (unsigned n = 1; n <= MAX_KEPT_COPIES && !damaged.kept; ++n) {
        const std::filesystem::path candidate = damaged_settings_path(path, n);
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) continue;
        if (bytes) {
            const Status written = platform::write_file_atomic(candidate, std::span<const std::uint8_t>(*bytes));
            if (!written) damaged.keep_error = written.error();
        } else {
            // Unreadable: moved aside whole, as it is.
            std::filesystem::rename(path, candidate, error);
            if (error) damaged.keep_error = error.message();
        }
        if (damaged.keep_error.empty()) damaged.kept = candidate;
        break;
    }
    if (!damaged.kept && damaged.keep_error.empty()) damaged.keep_error = "every name for a kept copy is taken";
    loaded.damaged = std::move(damaged);
    return loaded;
}

std::string settings_json_text(const Settings& settings) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const SettingsKey& key : SETTINGS_KEYS) json[std::string(key.name)] = json_value(settings, key.field);
    // Two-space members, "[]" for an empty list and four-space list items are
    // the library's own pretty form; the texts are valid UTF-8 by now.
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
void save_settings(const Settings& settings, const std::filesystem::path& path) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    // A failed write leaves the old file whole; nothing is reported.
    (void)platform::write_file_atomic(path, settings_json_text(settings));
}

bool remember_message(Settings& settings, std::string_view text) {
    // A copy: the text may be one of the entries that are moved below.
    const std::string trimmed(utf8::trim(text));
    if (trimmed.empty()) return false;
    std::vector<std::string> messages;
    messages.reserve(settings.stored_messages.size() + 1);
    messages.emplace_back(trimmed);
    for (std::string& message : settings.stored_messages) {
        if (message != trimmed) messages.push_back(std::move(message));
    }
    if (messages.size() > MAX_STORED_MESSAGES) messages.resize(MAX_STORED_MESSAGES);
    settings.stored_messages = std::move(messages);
    return true;
}

void add_stored_message(Settings& settings, std::string_view text, const std::filesystem::path& path) {
    if (remember_message(settings, text)) save_settings(settings, path);
}

} // namespace pingwick
