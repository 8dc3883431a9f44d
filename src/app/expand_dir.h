// `--expand-dir SOURCE TARGET`: expands every KWAJ file of a folder into
// another, one printed line per KWAJ file; other entries are skipped silently.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pingwick {

// Receives each output line, line feed included.
using LinePrinter = std::function<void(std::string_view line)>;

void expand_dir(const std::string& source, const std::string& target, const LinePrinter& print);

// The command line's batch mode: expand_dir with each line written to
// standard output at once; a reader that has gone costs only the lines.
void expand_dir_to_standard_output(const std::string& source, const std::string& target);

// True when `name` names a file directly inside a folder and nothing else:
// not empty, "." or ".."; no "/", "\", ":" or control character (C0, DEL or
// C1); no device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9 and COM or LPT with
// a superscript 1-3, with any extension, any case); no trailing dot or space.
bool is_bare_file_name(std::string_view name);

} // namespace pingwick
