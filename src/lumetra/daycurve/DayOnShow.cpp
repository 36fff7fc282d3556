/*
 * Holds the day shown in the day curve window and writes it to the archive. readSmaDay and
 * readArchived fill day_ through LoadDayCurve, and archive copies the day file of the last
 * successful SMA read, then its picture.
 */
#include "DayOnShow.h"

#include "base/Errors.h"
#include "base/Files.h"
#include "base/German.h"
#include "dayfile/DayFileName.h"
#include "sbfspot/SbfspotDayFiles.h"

namespace lumetra {

double pacMaxFromField(const std::string& fieldText) {
    const double PacMax = strToFloat(fieldText);
    checkPacMax(PacMax);
    return PacMax;
}

std::string archivePictureName(const std::string& dateText) {
    std::string stem = DayFileName(dateText, "");
    // Drops the four-character extension of a name built without an SMA number.
    stem.resize(stem.size() - 4);  // ".suo"
    return "TW_" + stem + ".bmp";
}

void DayOnShow::readSmaDay(const Path& smaDir, const std::string& smaNumber, const std::string& dateText,
                           double PacMax, const Path& dataSource) {
    checkPacMax(PacMax);
    const std::string name = DayFileName(dateText, smaNumber);
    // A plant logged by SBFspot has no day file of its own; a bad source throws before the day changes.
    sbfspot::provideLoggerDayFile(dataSource, smaDir, name, dateText);
    // Cleared before loading, so a load that throws leaves nothing archivable. The date and file
    // name are set only after success.
    archivable_ = false;
    LoadDayCurve(smaDir / name, dateText, PacMax, day_);
    archivable_ = day_.existed;
    dateText_ = dateText;
    dayFileName_ = name;
}

void DayOnShow::readArchived(const Path& path, double PacMax) {
    checkPacMax(PacMax);
    archivable_ = false;
    // dateText_ and dayFileName_ keep their old values, but archive ignores them while archivable_
    // is false.
    LoadDayCurve(path, std::nullopt, PacMax, day_);
}

bool DayOnShow::archive(const Path& archiveDir, const std::function<std::string()>& bmp) const {
    if (!archivable_) return false;
    day_.lines.saveToFile(archiveDir / dayFileName_);

    const Path picturePath = archiveDir / archivePictureName(dateText_);
    const std::string bytes = bmp();
    if (bytes.empty()) fail(msg::CannotCreate, pathText(picturePath));
    saveFileSafely(picturePath, bytes);
    return true;
}

}  // namespace lumetra
