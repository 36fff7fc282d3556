#pragma once
// The report as a mail: its RTF attachment "Statistik_<Monat>_<Jahr>.RTF" in the data
// directory and the request for the user's mail program.
#include <string>
#include <vector>

#include "MailRequest.h"
#include "base/Files.h"

namespace lumetra {

// Checks `recipient` first, so a refused one leaves no file behind, then writes the
// attachment. Throws as checkMailRecipient and saveReportFile. Month and year as the main
// window shows them ("Juli", "2008"), Windows-1252.
MailRequest reportMail(const std::string& recipient, const std::string& monthName, const std::string& year,
                       const Path& dataDirectory, const std::vector<std::string>& lines);

}  // namespace lumetra
