#pragma once
// The refusal of a second program in one working directory.
#include "base/ErrorReporter.h"
#include "base/ProgramLock.h"

namespace lumetra::ui {

// Takes the lock; false when it is held elsewhere. The refusal goes to stderr (a start from
// a terminal or a script sees it) and to the reporter, whose box is left out on the
// offscreen platform outside test mode: nobody could ever close it there.
bool takeProgramLock(ProgramLock& lock, ErrorReporter& reporter);

}  // namespace lumetra::ui
