/*
 * Builds a report mail. The recipient is checked first, then the lines are saved as an RTF
 * attachment named from the month and year in the data directory. The request carries the
 * recipient, the subject and the attachment's absolute path.
 */
#include "ReportMail.h"

#include <QFileInfo>

#include "ReportFiles.h"
#include "base/Cp1252.h"

namespace lumetra {

MailRequest reportMail(const std::string& recipient, const std::string& monthName, const std::string& year,
                       const Path& dataDirectory, const std::vector<std::string>& lines) {
    checkMailRecipient(recipient);
    const Path path = dataDirectory / pathFromText("Statistik_" + monthName + "_" + year + ".RTF");
    saveReportFile(path, lines);

    MailRequest request;
    request.set("to", recipient);
    request.set("subject", "PV - Statistik: " + monthName + " " + year);
    request.set("attachment0", toCp1252(QFileInfo(qtPath(path)).absoluteFilePath()));
    return request;
}

}  // namespace lumetra
