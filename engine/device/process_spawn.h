#pragma once
// Starting a helper program without a shell.
#include <string>
#include <vector>

namespace bx {

// Starts argv[0], looked up on PATH, with exactly these arguments and stdin from /dev/null; does not
// wait for it (a background thread reaps it). False with a log line when it cannot be started.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace bx
