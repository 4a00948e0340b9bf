#pragma once
// File-system steps around the settings file: owner-only creation and moving a damaged file aside.
#include <string>

namespace bx::store_files {

// Creates the missing folders above `file`, each owner-only (0700). False with the reason in `why`.
bool EnsureParentDirs(const std::string& file, std::string& why);

// Creates `file` empty and owner-only (0600) unless it exists already.
bool CreateOwnerOnly(const std::string& file, std::string& why);

// Renames `file` to "<file>.corrupt-<UTC time>" (with a counter if that name is taken), taking
// its WAL side files along so they are never replayed into the fresh store. Returns the new path,
// or empty with the reason in `why`.
std::string MoveAside(const std::string& file, std::string& why);

}  // namespace bx::store_files
