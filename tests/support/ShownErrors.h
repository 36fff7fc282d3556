#pragma once
// The error boxes a program's own reporter showed in test mode, for tests that start a whole
// program: its reporter, not a test's, receives what fails.
#include <string>
#include <vector>

#include "base/Cp1252.h"
#include "support/QtApp.h"
#include "ui/Dialogs.h"

namespace lumetra::test {

class ShownErrors {
public:
    // Forgets the boxes shown before.
    ShownErrors() {
        qtApp();
        ui::Dialogs::shownMessages().clear();
    }
    // The texts of the error boxes in order, in Windows-1252 as the reporter was handed them.
    std::vector<std::string> texts() const {
        std::vector<std::string> texts;
        for (const ui::ShownMessage& m : ui::Dialogs::shownMessages())
            if (m.icon == ui::ShownMessage::Icon::Error) texts.push_back(toCp1252(m.text));
        return texts;
    }
};

}  // namespace lumetra::test
