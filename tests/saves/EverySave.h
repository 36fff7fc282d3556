/*
 * Builds a throwaway plant directory holding one of each file the desktop program and the web
 * viewer write, plus a table of save cases, each naming the files it should change and a function
 * that runs that save against the plant. Plant's constructor writes every starting file with
 * content that differs from what the saves produce. files() takes a snapshot of the tree as
 * relative path to bytes, masking a PDF's creation time, and differing() names the files that
 * differ between two snapshots. This lets a snapshot taken before a case's run be set against one
 * taken after it and against the case's targets, while failureMessage gives the text expected when
 * writing one of those targets fails.
 */
#pragma once
// A small plant holding one of every file the two programs write, and every save that
// writes them, so a fault in any write path shows in one table.
#include <fcntl.h>
#include <sys/stat.h>

#include <QImage>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BodyFile.h"
#include "WebSettings.h"
#include "base/Clock.h"
#include "base/Files.h"
#include "data/YieldMerge.h"
#include "daycurve/DayCurveWindow.h"
#include "daycurve/DayOnShow.h"
#include "entry/CsvExport.h"
#include "entry/CsvImport.h"
#include "entry/ManualEntry.h"
#include "evaluation/YearComparison.h"
#include "lumetra/settings/SettingsFakes.h"
#include "reporting/ReportFiles.h"
#include "reporting/ReportPdf.h"
#include "sbfspot/SbfspotDatabase.h"
#include "sbfspot/SbfspotFiles.h"
#include "settings/FileTransfer.h"
#include "settings/Locations.h"
#include "source/DataSource.h"
#include "source/SourceIntake.h"
#include "support/QtApp.h"
#include "support/SbfspotDatabaseFixture.h"

namespace lumetra::test {

// An absent file reads as "<missing>", so a snapshot or a copy records the absence as text instead
// of failing.
inline std::string slurp(const Path& path) {
    auto bytes = readFileIfExists(path);
    return bytes ? *bytes : "<missing>";
}

// A PDF carries the second it was made: masked, two makings of one report compare alike.
inline std::string withoutCreationTime(std::string pdf) {
    // The digits after the key are zeroed up to the first non-digit, so
    // "(D:20240715120000+02'00')" keeps its length and its offset, and only the first occurrence
    // is masked.
    const std::string key = "/CreationDate (D:";
    if (const auto at = pdf.find(key); at != std::string::npos)
        for (std::size_t i = at + key.size(); i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '9'; ++i)
            pdf[i] = '0';
    return pdf;
}

inline void put(const Path& path, const std::string& bytes) {
    // Binary mode keeps the \r\n line ends byte for byte.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Dates the file back to 2000, older than anything a test writes.
inline void makeOld(const Path& path) {
    // Access and modification time are both set; 946684800 seconds is 01.01.2000 00:00 UTC.
    const timespec times[2] = {{946684800, 0}, {946684800, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

inline std::string twentyDays() {
    std::string out;
    for (int d = 1; d <= 20; ++d) {
        char line[64];
        // For d = 7 the line is "20080407;07.04.2008;7,5\r\n": sort key, German date, comma
        // decimal. Only 1 to 20 April 2008 exist, so 21.04.2008 is free for the saves that add a
        // day.
        std::snprintf(line, sizeof line, "200804%02d;%02d.04.2008;%d,5\r\n", d, d, d);
        out += line;
    }
    return out;
}

// The working directory `root` of both programs (upload day 05.03.2009, SMA number 00).
struct Plant {
    // The result of mkdir is ignored, so a directory that already exists is reused.
    explicit Plant(Path rootDir) : root(std::move(rootDir)) {
        for (const char* dir : {"DATA", "BACKUP", "sma", "archiv", "upload"})
            ::mkdir((root / dir).c_str(), 0777);
        put(root / "LUMETRA.INI",
            "[SET]\r\nKWP=9,8\r\nEURO=0,4675\r\nFL=60\r\nSTANDORT=Berlin\r\nPROGNOSE=950\r\nCO2=0,662\r\n"
            "BACKUP=\r\nMAIL=\r\nSMADIR=\r\nSMAPAR=00\r\nARCHIV=\r\n"
            "UPLOAD=\r\nDATA=\r\nAUTOLOAD=0\r\nBAK=1\r\nDISPLAY=1\r\n");
        put(root / "DATA/DATEN.DAT", twentyDays());
        put(root / "DATA/GLOBAL.DAT", "Berlin;2,3;4,2;7,6;11,3;14,2;14,4;14,6;12,4;8,6;5,5;2,7;1,7;890\r\n");
        put(root / "DATA/report.PVS", "{\\rtf1 alt\\par}");
        // The name is CP1252 text with an umlaut, turned into a path by pathFromText.
        put(root / pathFromText("DATA/Statistik_M\xE4rz_2009.RTF"), "{\\rtf1 alt\\par}");
        // BACKUP holds older content than DATA, so both backup and restore visibly change their
        // targets.
        put(root / "BACKUP/DATEN.DAT", "20080401;01.04.2008;1,0\r\n");
        put(root / "BACKUP/GLOBAL.DAT", "Alt;1;1;1;1;1;1;1;1;1;1;1;1;800\r\n");
        put(root / "sma/08071500.suo", slurp(Path(LUMETRA_TEST_DATA) / "dayfiles/08071500.suo"));
        // Day files are named as in 08071500.suo for 15.07.2008 with SMA 00, so this is the upload
        // day's file in sma.
        put(root / "sma/09030500.suo", "Datum;Zeit;Pac\r\nheute\r\n");
        put(root / "archiv/08071500.suo", "alt archiviert\r\n");
        put(root / "archiv/TW_080715.bmp", "BM alt");
        // A stale copy in upload, which the upload case must overwrite.
        put(root / "upload/09030500.suo", "gestern\r\n");
        put(root / "LUMWEB.INI",
            "[SET]\r\nPATH=http://127.0.0.1:8095/pvdaten\r\nPAC=1000\r\nSMA=00\r\nTIME=5\r\n"
            "Display=0\r\nAUTO=1\r\n");
        put(root / "TEMP.CSV", "letzter Abruf\r\n");
        // A logger's day file, and the day file made from an older copy of it.
        put(root / "sma/Plant-20240715.csv", slurp(Path(LUMETRA_TEST_DATA) / "sbfspot/Plant-20240715.csv"));
        put(root / "sma/24071500.suo",
            std::string(sbfspot::kDayFileMarker) + "Plant-20240715.csv\r\nalt\r\n");
        makeOld(root / "sma/24071500.suo");
        makeOld(root / "sma/Plant-20240715.csv");  // the day file made from it records its time
        // The logger's database, and the day file made from fewer of its rows.
        {
            SbfspotDb db((root / "sma/SBFspot.db").native());
            writePlantDay(db, 2024, 7, 16);
            db.month(localStamp(2008, 4, 22), 2100000001, 3500);  // 21.04.2008, missing from DATEN.DAT
        }
        put(root / "sma/24071600.suo", std::string(sbfspot::kDatabaseDayFileMarker) +
                                           "SBFspot.db;Zeilen 2;letzter Zeitstempel 1721080800\r\nalt\r\n");
        put(root / "Ertraege.csv", "Datum;Energie (kWh)\r\nalt\r\n");
        put(root / "Statistik.pdf", "%PDF-1.4 alt\n%%EOF\n");
        put(root / "Jahresvergleich.csv", "Monat (kWh);2008\r\nalt\r\n");
    }

    // The four directories the programs are given: working directory, data, backup and archive.
    Directories dirs() const { return {root, root / "DATA", root / "BACKUP", root / "archiv"}; }

    // Every regular file below root, by path relative to it.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        // is_regular_file follows links, so the is_symlink check keeps a link to a file out of the
        // snapshot.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file() && !entry.is_symlink())
                out[std::filesystem::relative(entry.path(), root).native()] =
                    entry.path().extension() == ".pdf" ? withoutCreationTime(slurp(entry.path()))
                                                       : slurp(entry.path());
        return out;
    }

    Path root;
};

// Names of the files that differ between two snapshots, empty when they are alike.
inline std::string differing(const std::map<std::string, std::string>& a,
                             const std::map<std::string, std::string>& b) {
    // Changed files and files only in a come first, then those only in b, each followed by a
    // blank, as in "DATA/DATEN.DAT LUMETRA.INI ".
    std::string out;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) out += name + " ";
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) out += name + " ";
    return out;
}

struct SaveCase {
    const char* name;
    // Every target is relative to root and named as in a snapshot from files().
    std::vector<std::string> targets;  // relative to root; the first is the first written
    bool profile;                      // fails with the settings file's own message
    std::function<void(const Plant&)> run;
    // How a day file made here begins: one behind a link to that is written again.
    std::string_view madeHere = sbfspot::kDayFileMarker;
};

// The moment that names the kept version of DATEN.DAT.
inline void keepVersionsAt(const Plant&) {
    // Today and the time of day give the kept name DATEN-20090305-120000.DAT that the DATEN.DAT
    // cases list first.
    Clock::setToday({2009, 3, 5});
    Clock::setTimeOfDay({12, 0, 0});
}

inline std::vector<SaveCase> everySave() {
    return {
        // A save of DATEN.DAT first keeps the file it replaces (the first save of the day).
        {"manual entry adds a day",
         {"DATA/Versionen/DATEN-20090305-120000.DAT", "DATA/DATEN.DAT"},
         false,
         [](const Plant& p) {
             keepVersionsAt(p);
             AppContext context;
             context.dirs = p.dirs();
             ManualEntry entry(context);
             entry.fillFromFileIfExists();
             // 21.04.2008 is the first day after the twenty in DATEN.DAT, so the entry is a real
             // addition.
             EntryFields fields{"21.04.2008", "3,5"};
             entry.add(fields);
         }},
        {"the data source adds missing days",
         {"DATA/Versionen/DATEN-20090305-120000.DAT", "DATA/DATEN.DAT"},
         false,
         [](const Plant& p) {
             keepVersionsAt(p);
             AppContext context;
             context.dirs = p.dirs();
             context.yieldFile.loadIfExists(context.dirs.data, context.yields);
             const SourceRows read = readSourceRows(p.root / "sma/SBFspot.db", {2009, 3, 5});
             // Only the days mergeMissingDays reports as added are inserted, each in sorted
             // position, before the save.
             for (const std::string& line : mergeMissingDays(context.yields, read.rows, "9,8").added)
                 context.yields.addSorted(line);
             saveYields(context);
         }},
        {"CSV import saves",
         {"DATA/Versionen/DATEN-20090305-120000.DAT", "DATA/DATEN.DAT"},
         false,
         [](const Plant& p) {
             keepVersionsAt(p);
             CsvImport import;
             import.fillOriginalsIfExists(p.root / "DATA");
             import.originalLines().addSorted("20080421;21.04.2008;3,5");
             import.save(p.root / "DATA");
         }},
        {"settings OK",
         {"LUMETRA.INI"},
         true,
         [](const Plant& p) {
             AppContext context;
             context.dirs = p.dirs();
             FakeForm form;
             // Only the kWp field is changed; saving the form still rewrites the whole
             // LUMETRA.INI.
             form.texts[SettingsField::Kwp] = "10,2";
             saveSettings(form, context);
         }},
        {"location editor adds a row",
         {"DATA/GLOBAL.DAT"},
         false,
         [](const Plant& p) {
             LocationTable table;
             reloadLocations(table, p.root / "DATA");
             FakeForm form;
             LocationFields fields;
             fields.fill("8,3");
             // A GLOBAL.DAT row has fourteen fields, a name, twelve months and a total, so index 0
             // takes the CP1252 name and index 13 the total.
             fields[0] = "K\xF6ln";
             fields[13] = "950";
             addLocation(table, fields, form, p.root / "DATA");
         }},
        {"day curve archives a day",
         {"archiv/08071500.suo", "archiv/TW_080715.bmp"},
         false,
         [](const Plant& p) {
             DayOnShow day;
             day.readSmaDay(p.root / "sma", "00", "15.07.2008", 5000);
             // The BMP bytes are handed over as a function and built from this black picture only
             // when archive calls it.
             QImage picture(449, 232, QImage::Format_RGB32);
             picture.fill(Qt::black);
             day.archive(p.root / "archiv", [&] { return bmpBytes(picture); });
         }},
        {"day curve makes a day file from the logger's",
         {"sma/24071500.suo"},
         false,
         [](const Plant& p) {
             DayOnShow day;
             // Reading the day with the logger's CSV present in sma is what writes
             // sma/24071500.suo.
             day.readSmaDay(p.root / "sma", "00", "15.07.2024", 5000);
         }},
        {"a day file made from the logger's database",
         {"sma/24071600.suo"},
         false,
         [](const Plant& p) {
             // The day file's name and date are given explicitly; this case's madeHere is the
             // database marker, not the default.
             sbfspot::provideDayFileFromDatabase(p.root / "sma/SBFspot.db", p.root / "sma", "24071600.suo",
                                                 "16.07.2024");
         },
         sbfspot::kDatabaseDayFileMarker},
        {"CSV import exports the yields",
         {"Ertraege.csv"},
         false,
         [](const Plant& p) {
             DelimitedLineList days;
             days.loadFromFile(p.root / "DATA/DATEN.DAT");
             saveCsvExport(p.root / "Ertraege.csv", days);
         }},
        {"year comparison exports its table",
         {"Jahresvergleich.csv"},
         false,
         [](const Plant& p) {
             DelimitedLineList days;
             days.loadFromFile(p.root / "DATA/DATEN.DAT");
             YearComparisonInput input;
             input.lines = &days;
             input.today = Clock::today();
             // The table is built from the twenty April 2008 days and saved in kWh.
             saveComparisonCsv(p.root / "Jahresvergleich.csv", compareYears(input), ComparisonUnit::Kwh);
         }},
        {"preview saves a statistics file",
         {"DATA/report.PVS"},
         false,
         [](const Plant& p) {
             saveReportFile(p.root / "DATA/report.PVS", {"PV - Statistik", "M\xE4rz 2009"});
         }},
        {"preview saves the report as PDF",
         {"Statistik.pdf"},
         false,
         [](const Plant& p) {
             // A Qt application must exist before the PDF is drawn.
             test::qtApp();
             saveReportPdf(p.root / "Statistik.pdf", {"   Monatsertrag: 823,35 kWh"},
                           {"PV - Statistik", "", "M\xE4rz 2009"}, {"M\xE4rz 2009", nullptr});
         }},
        {"mail writes its attachment",
         {"DATA/Statistik_M\xE4rz_2009.RTF"},
         false,
         [](const Plant& p) {
             saveReportFile(p.root / pathFromText("DATA/Statistik_M\xE4rz_2009.RTF"), {"PV - Statistik"});
         }},
        {"backup",
         {"BACKUP/DATEN.DAT", "BACKUP/GLOBAL.DAT", "BACKUP/report.PVS", "BACKUP/Statistik_M\xE4rz_2009.RTF"},
         false,
         [](const Plant& p) { backupData(p.dirs(), nullptr); }},
        {"restore",
         {"DATA/Versionen/DATEN-20090305-120000.DAT", "DATA/DATEN.DAT", "DATA/GLOBAL.DAT"},
         false,
         [](const Plant& p) {
             keepVersionsAt(p);
             AppContext context;
             context.dirs = p.dirs();
             context.yieldFile.loadIfExists(context.dirs.data, context.yields);
             // The yields are loaded first, so the restore replaces data the context already
             // holds.
             restoreData(context, nullptr);
         }},
        {"upload",
         {"upload/09030500.suo"},
         false,
         [](const Plant& p) {
             Clock::setToday({2009, 3, 5});
             SettingsValues settings;
             settings.smaDir = pathFromText(pathText(p.root / "sma"));
             settings.uploadDir = pathFromText(pathText(p.root / "upload"));
             // With today at 05.03.2009, the day file copied is sma/09030500.suo, over the stale
             // copy in upload.
             uploadToday(settings, nullptr);
         }},
        {"web settings OK",
         {"LUMWEB.INI"},
         true,
         [](const Plant& p) {
             // Starts from the design defaults and changes only the refresh time.
             WebSettingsValues values = designWebSettings();
             values.time = "7";
             saveWebSettings(webSettingsPath(p.root), values);
         }},
        {"web viewer stores the fetched day",
         {"TEMP.CSV"},
         false,
         [](const Plant& p) {
             BodyFile body(p.root / "TEMP.CSV");
             const std::string bytes = "Datum;Zeit;Pac\r\nneu\r\n";
             // A short write is reported with the same message a failed creation of TEMP.CSV would
             // give.
             if (std::fwrite(bytes.data(), 1, bytes.size(), body.stream()) != bytes.size())
                 fail(msg::CannotCreate, pathText(p.root / "TEMP.CSV"));
             body.commit();
         }},
    };
}

// The message a failed save of `target` (relative to root) gives, UTF-8.
inline std::string failureMessage(const Plant& plant, const SaveCase& c, const std::string& target) {
    // The target goes through pathFromText and pathText, then from CP1252 to UTF-8, so a name with
    // an umlaut matches a UTF-8 message.
    const std::string path = utf8FromCp1252(pathText(plant.root / pathFromText(target)));
    // Profile cases, the two INI files, fail with the settings file's message; every other case
    // fails with the one for a file that cannot be created.
    return c.profile ? "nach " + path + " kann nicht geschrieben werden"
                     : "Datei " + path + " kann nicht erstellt werden";
}

}  // namespace lumetra::test
