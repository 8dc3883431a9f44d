#include "model/settings.h"

#include <array>
#include <system_error>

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
// Reading: a JSON reader that accepts exactly the file's shape
//-----------------------------------------------------------------------------

// Skipped unknown members may nest; deeper input is refused rather than
// risking the stack.
constexpr int max_skip_depth = 128;

constexpr std::array<std::string_view, 11> key_names = {
    "reminder_file", "log_file",       "sound_dir",       "sound_enabled", "color_highlights", "start_with_windows",
    "anim_speed",    "last_started",   "stored_messages", "confirm_close", "version",
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    void skip_space() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    bool at_end() const { return pos_ == text_.size(); }
    bool peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    bool take(char c) {
        if (!peek(c)) return false;
        ++pos_;
        return true;
    }

    bool take_word(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    bool read_bool(bool& out) {
        if (take_word("true")) {
            out = true;
            return true;
        }
        if (take_word("false")) {
            out = false;
            return true;
        }
        return false;
    }

    // A non-negative integer without fraction or exponent that fits 32 bits.
    bool read_u32(std::uint32_t& out) {
        if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') return false;
        std::uint64_t value = 0;
        if (text_[pos_] == '0') {
            ++pos_;
        } else {
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
                value = value * 10 + static_cast<std::uint64_t>(text_[pos_] - '0');
                if (value > 0xFFFFFFFFu) return false;
                ++pos_;
            }
        }
        // A fraction, an exponent or a leading zero before more digits.
        if (pos_ < text_.size() && (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E' ||
                                    (text_[pos_] >= '0' && text_[pos_] <= '9'))) {
            return false;
        }
        out = static_cast<std::uint32_t>(value);
        return true;
    }

    bool read_string(std::string& out) {
        out.clear();
        if (!take('"')) return false;
        while (pos_ < text_.size()) {
            const auto c = static_cast<std::uint8_t>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) return false;
            if (c != '\\') {
                // The whole file is valid UTF-8 already; copy the sequence.
                const std::size_t start = pos_;
                if (!utf8::decode_strict(text_, pos_)) return false;
                out.append(text_.substr(start, pos_ - start));
                continue;
            }
            ++pos_;
            if (pos_ >= text_.size()) return false;
            const char escape = text_[pos_++];
            switch (escape) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                char32_t cp = 0;
                if (!read_hex4(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return false; // a trailing half alone
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    char32_t low = 0;
                    if (!take_word("\\u") || !read_hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                utf8::append(out, cp);
                break;
            }
            default: return false;
            }
        }
        return false;
    }

    bool read_string_list(std::vector<std::string>& out) {
        out.clear();
        if (!take('[')) return false;
        skip_space();
        if (take(']')) return true;
        while (true) {
            skip_space();
            std::string item;
            if (!read_string(item)) return false;
            out.push_back(std::move(item));
            skip_space();
            if (take(']')) return true;
            if (!take(',')) return false;
        }
    }

    // Any JSON value, thrown away.
    bool skip_value(int depth = 0) {
        if (depth > max_skip_depth) return false;
        skip_space();
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        if (c == '"') {
            std::string ignored;
            return read_string(ignored);
        }
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++pos_;
            skip_space();
            if (take(close)) return true;
            while (true) {
                skip_space();
                if (c == '{') {
                    std::string ignored;
                    if (!read_string(ignored)) return false;
                    skip_space();
                    if (!take(':')) return false;
                }
                if (!skip_value(depth + 1)) return false;
                skip_space();
                if (take(close)) return true;
                if (!take(',')) return false;
            }
        }
        if (take_word("true") || take_word("false") || take_word("null")) return true;
        return skip_number();
    }

private:
    bool read_hex4(char32_t& out) {
        if (text_.size() - pos_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            int digit = 0;
            if (h >= '0' && h <= '9') {
                digit = h - '0';
            } else if (h >= 'a' && h <= 'f') {
                digit = h - 'a' + 10;
            } else if (h >= 'A' && h <= 'F') {
                digit = h - 'A' + 10;
            } else {
                return false;
            }
            out = (out << 4) | static_cast<char32_t>(digit);
        }
        return true;
    }

    bool skip_digits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    // The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool skip_number() {
        take('-');
        if (take('0')) {
            if (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') return false;
        } else if (!skip_digits()) {
            return false;
        }
        if (take('.') && !skip_digits()) return false;
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!skip_digits()) return false;
        }
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Reads the value of key number `key` into its field.
bool read_field(Reader& reader, std::size_t key, Settings& out) {
    switch (key) {
    case 0: return reader.read_string(out.reminder_file);
    case 1: return reader.read_string(out.log_file);
    case 2: return reader.read_string(out.sound_dir);
    case 3: return reader.read_bool(out.sound_enabled);
    case 4: return reader.read_bool(out.color_highlights);
    case 5: return reader.read_bool(out.start_with_windows);
    case 6: return reader.read_u32(out.anim_speed);
    case 7: return reader.read_string(out.last_started);
    case 8: return reader.read_string_list(out.stored_messages);
    case 9: return reader.read_bool(out.confirm_close);
    case 10: return reader.read_u32(out.version);
    default: return false;
    }
}

std::optional<std::size_t> key_number(std::string_view name) {
    for (std::size_t i = 0; i < key_names.size(); ++i) {
        if (key_names[i] == name) return i;
    }
    return std::nullopt;
}

bool read_object(Reader& reader, Settings& out) {
    std::array<bool, key_names.size()> seen{};
    reader.take('{');
    reader.skip_space();
    if (reader.take('}')) return true;
    while (true) {
        reader.skip_space();
        std::string name;
        if (!reader.read_string(name)) return false;
        reader.skip_space();
        if (!reader.take(':')) return false;
        reader.skip_space();
        if (const auto key = key_number(name)) {
            if (seen[*key]) return false;
            seen[*key] = true;
            if (!read_field(reader, *key, out)) return false;
        } else if (!reader.skip_value()) {
            return false;
        }
        reader.skip_space();
        if (reader.take('}')) return true;
        if (!reader.take(',')) return false;
    }
}

// Elements are the values of the keys in record order.
bool read_array(Reader& reader, Settings& out) {
    reader.take('[');
    reader.skip_space();
    if (reader.take(']')) return true;
    for (std::size_t key = 0;; ++key) {
        reader.skip_space();
        if (key >= key_names.size()) return false;
        if (!read_field(reader, key, out)) return false;
        reader.skip_space();
        if (reader.take(']')) return true;
        if (!reader.take(',')) return false;
    }
}

//-----------------------------------------------------------------------------
// Writing
//-----------------------------------------------------------------------------

void append_json_string(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const auto cp = utf8::decode_strict(text, pos);
        if (!cp) {
            ++pos;
            out += "\xEF\xBF\xBD"; // U+FFFD
            continue;
        }
        switch (*cp) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (*cp < 0x20) {
                out += "\\u00";
                out += hex[*cp >> 4];
                out += hex[*cp & 0xF];
            } else {
                out.append(text.substr(start, pos - start));
            }
        }
    }
    out += '"';
}

void append_member(std::string& out, std::string_view key, std::string_view value, bool last = false) {
    out += "  \"";
    out += key;
    out += "\": ";
    out += value;
    out += last ? "\n" : ",\n";
}

std::string json_string(std::string_view text) {
    std::string out;
    append_json_string(out, text);
    return out;
}

std::string_view json_bool(bool value) { return value ? "true" : "false"; }

} // namespace

std::optional<Settings> parse_settings(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!utf8::is_valid(text)) return std::nullopt;
    Reader reader(text);
    Settings settings = default_settings();
    reader.skip_space(); // a byte-order mark is no white space, so it fails below
    bool read = false;
    if (reader.peek('{')) {
        read = read_object(reader, settings);
    } else if (reader.peek('[')) {
        read = read_array(reader, settings);
    }
    if (!read) return std::nullopt;
    reader.skip_space();
    if (!reader.at_end()) return std::nullopt;
    return settings;
}

Settings load_settings(const std::filesystem::path& path) {
    Settings settings = default_settings();
    if (const auto bytes = platform::read_file(path)) {
        if (auto parsed = parse_settings(*bytes)) settings = std::move(*parsed);
    }
    settings.version = settings_version;
    return settings;
}

Settings load_settings() { return load_settings(settings_path()); }

std::string settings_json_text(const Settings& settings) {
    std::string out = "{\n";
    append_member(out, "reminder_file", json_string(settings.reminder_file));
    append_member(out, "log_file", json_string(settings.log_file));
    append_member(out, "sound_dir", json_string(settings.sound_dir));
    append_member(out, "sound_enabled", json_bool(settings.sound_enabled));
    append_member(out, "color_highlights", json_bool(settings.color_highlights));
    append_member(out, "start_with_windows", json_bool(settings.start_with_windows));
    append_member(out, "anim_speed", std::to_string(settings.anim_speed));
    append_member(out, "last_started", json_string(settings.last_started));
    std::string messages = "[]";
    if (!settings.stored_messages.empty()) {
        messages = "[\n";
        for (std::size_t i = 0; i < settings.stored_messages.size(); ++i) {
            messages += "    ";
            append_json_string(messages, settings.stored_messages[i]);
            messages += i + 1 < settings.stored_messages.size() ? ",\n" : "\n";
        }
        messages += "  ]";
    }
    append_member(out, "stored_messages", messages);
    append_member(out, "confirm_close", json_bool(settings.confirm_close));
    append_member(out, "version", std::to_string(settings.version), true);
    out += "}";
    return out;
}

void save_settings(const Settings& settings, const std::filesystem::path& path) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    // A failed write leaves the old file whole; nothing is reported.
    (void)platform::write_file_atomic(path, settings_json_text(settings));
}

void save_settings(const Settings& settings) { save_settings(settings, settings_path()); }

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
    if (messages.size() > max_stored_messages) messages.resize(max_stored_messages);
    settings.stored_messages = std::move(messages);
    return true;
}

void add_stored_message(Settings& settings, std::string_view text, const std::filesystem::path& path) {
    if (remember_message(settings, text)) save_settings(settings, path);
}

void add_stored_message(Settings& settings, std::string_view text) { add_stored_message(settings, text, settings_path()); }

} // namespace pingwick
