#pragma once
// File-system steps around the settings file: owner-only creation and moving a damaged file aside.
#include <string>

#include "engine/core/result.h"

namespace bx::store_files {

// Creates the missing folders above `file`, each owner-only (0700).
Result<void> EnsureParentDirs(const std::string& file);

// Creates `file` empty and owner-only (0600) unless it exists already.
Result<void> CreateOwnerOnly(const std::string& file);

// Renames `file` to "<file>.corrupt-<UTC time>" (with a counter if that name is taken), taking
// its WAL side files along so they are never replayed into the fresh store. Returns the new path.
Result<std::string> MoveAside(const std::string& file);

}  // namespace bx::store_files
