/*
 * Tries to take the program lock. On a LumetraError, it reports the refusal on stderr and through
 * the error reporter.
 */
#include "SecondStart.h"

#include <QGuiApplication>
#include <cstdio>

#include "Dialogs.h"
#include "base/Cp1252.h"
#include "base/Errors.h"

namespace lumetra::ui {

bool takeProgramLock(ProgramLock& lock, ErrorReporter& reporter) {
    try {
        lock.acquire();
        return true;
    } catch (const LumetraError& e) {
        const std::string text = completeErrorText(e.what());
        // Written and flushed before any box, which may block until it is closed.
        std::fprintf(stderr, "%s\n", utf8FromCp1252(text).c_str());
        std::fflush(stderr);
        if (Dialogs::testMode() || QGuiApplication::platformName() != QLatin1String("offscreen"))
            reporter.showError(text);
        return false;
    }
}

}  // namespace lumetra::ui
