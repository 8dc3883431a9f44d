// Standard output of the command-line modes.
#pragma once

namespace pingwick::platform {

// Keeps the process running when the reader of its standard output goes away
// (output piped into `head`): the batch expander still writes every file and
// ends with its own status, and only its lines are lost. POSIX systems would
// end the process on SIGPIPE; Windows has no such signal, and its writes to a
// closed pipe simply fail. There, a windowed program that was given no
// redirected standard output writes to its parent's console instead.
void survive_closed_output();

} // namespace pingwick::platform
