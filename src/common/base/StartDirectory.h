#pragma once
// Where a program keeps its files. The menu entry starts it in ~/Lumetra (~/Lumetra/Web);
// a terminal opens in the home directory itself, where the program's files would be
// strewn among the user's own, so a start there without a settings file goes to the same
// folder the menu entry uses. Any other directory is the working directory as it is.
#include "base/Files.h"

namespace lumetra {

enum class StartProgram { Lumetra, LumetraWeb };

// The working directory for a start in `current` with the user's `home` (empty: none).
Path workingDirectoryFor(StartProgram program, const Path& current, const Path& home);

// Chooses the working directory from the current one and HOME, makes it (with its DATA
// folder for lumetra) when it is the home folder's Lumetra, and enters it. Returns it.
Path enterWorkingDirectory(StartProgram program);

}  // namespace lumetra
