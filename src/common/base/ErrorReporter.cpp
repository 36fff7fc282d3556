/*
 * Routes every reported error to one process-wide reporter, which starts as a reporter printing to
 * stderr; both report functions complete the text before it reaches that reporter.
 */
#include "ErrorReporter.h"

#include <cstdio>

#include "Cp1252.h"
#include "Errors.h"

namespace lumetra {
namespace {

class StderrReporter : public ErrorReporter {
public:
    void showError(const std::string& text) override {
        // The reporter receives Windows-1252 text, so it is converted to UTF-8 for the terminal.
        std::fprintf(stderr, "%s\n", utf8FromCp1252(text).c_str());
    }
};

StderrReporter defaultReporter;
ErrorReporter* currentReporter = &defaultReporter;

}  // namespace

ErrorReporter& ErrorReporter::current() { return *currentReporter; }

void ErrorReporter::setCurrent(ErrorReporter* reporter) {
    currentReporter = reporter ? reporter : &defaultReporter;
}

void reportException(const std::exception& e) { reportError(e.what()); }

void reportError(const std::string& text) { currentReporter->showError(completeErrorText(text)); }

}  // namespace lumetra
