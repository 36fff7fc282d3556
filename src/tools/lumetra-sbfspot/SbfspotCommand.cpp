/*
 * Runs the command-line tool that writes day files into a target directory, either from a tree of
 * daily CSV files or from a database source. runCommand reads the arguments and picks one of the
 * two writers. runSbfspotCommand wraps it so that every exception becomes a message on the error
 * stream and status 1. Messages held in Windows-1252 are converted to UTF-8 before they are
 * written.
 */
#include "SbfspotCommand.h"

#include <new>

#include "SbfspotDatabaseCommand.h"
#include "base/Cp1252.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "sbfspot/SbfspotDatabase.h"
#include "sbfspot/SbfspotDayFiles.h"

namespace lumetra {
namespace {

constexpr const char* kUsage = "Aufruf: lumetra-sbfspot QUELLE ZIEL [SMA-Nummer] [--tage N]\n";

constexpr const char* kHelp =
    "Aufruf: lumetra-sbfspot QUELLE ZIEL [SMA-Nummer] [--tage N]\n"
    "\n"
    "Schreibt zu jeder Tagesdatei von SBFspot (<Anlage>-JJJJMMTT.csv) unter QUELLE,\n"
    "auch in Unterordnern, die Tagesdatei JJMMTT<SMA-Nummer>.suo nach ZIEL, so wie\n"
    "Lumetra sie liest und Lumetra-Web sie vom Webserver holt. Monats-, Spot-,\n"
    "Battery- und Ereignisdateien sowie der Ordner LoadLive werden übergangen.\n"
    "Geschrieben wird nur, was fehlt oder aus einem anderen Stand seiner Quelle\n"
    "entstand; eine Tagesdatei, die nicht aus SBFspot entstand, bleibt unberührt.\n"
    "\n"
    "Ist QUELLE die SQLite-Datenbank von SBFspot (SBFspot.db), entstehen die Tagesdateien\n"
    "der letzten Tage aus ihren Fünf-Minuten-Werten; die Datenbank wird nur gelesen.\n"
    "\n"
    "  SMA-Nummer   Teil des Dateinamens wie in den Einstellungen von Lumetra (Vorgabe 00)\n"
    "  --tage N     bei einer Datenbank: die N Kalendertage bis heute (Vorgabe 2)\n"
    "  --help       diese Hilfe\n"
    "\n"
    "Rückgabewert: 0, wenn alles geschrieben oder schon aktuell ist; 1, wenn eine Datei\n"
    "nicht gelesen oder geschrieben werden konnte (jede wird genannt).\n"
    "\n"
    "Beispiel für crontab -e, alle fünf Minuten:\n"
    "  */5 * * * * lumetra-sbfspot /home/pi/smadata /var/www/html/pvdaten\n";

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help is checked over all arguments first, so "--help" wins even beside wrong arguments and
    // returns 0.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            out << kHelp;
            return 0;
        }
    // "--tage N" may stand anywhere.
    std::vector<std::string> rest;
    std::optional<int> days;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--tage") {
            rest.push_back(args[i]);
            continue;
        }
        // ++i consumes the count so it is not taken as a path. "--tage" as the last argument, or
        // with a count outside 1…3660, ends with status 1. When it is given twice, the last count
        // is used.
        days = i + 1 < args.size() ? parseDays(args[++i]) : std::nullopt;
        if (!days) {
            err << "--tage erwartet eine Anzahl Tage von 1 bis 3660\n";
            return 1;
        }
    }
    // Two or three positional arguments are expected: source, target and an optional SMA number.
    if (rest.size() < 2 || rest.size() > 3) {
        err << kUsage << "Hilfe: lumetra-sbfspot --help\n";
        return 1;
    }
    // Paths as the shell gave them; the SMA number becomes part of a file name, so it stays bytes too.
    const Path source = rest[0], target = rest[1];
    const std::string smaNumber = rest.size() == 3 ? rest[2] : std::string("00");
    // It becomes part of a file name in ZIEL: a "/" would write elsewhere.
    if (smaNumber.find('/') != std::string::npos) {
        // Shows at most the first 100 bytes of a long rejected number.
        const std::string shown = smaNumber.size() > 100 ? smaNumber.substr(0, 100) + "…" : smaNumber;
        err << "SMA-Nummer '" << shown
            << "' ist ungültig: sie wird Teil des Dateinamens und darf kein \"/\" enthalten\n";
        return 1;
    }
    // The database test comes first because --tage applies only there; without --tage, two days
    // are written.
    if (sbfspot::isDatabaseSource(source))
        return runSbfspotDatabase(source, target, smaNumber, days.value_or(2), err);
    if (days) {
        err << "--tage gilt nur für eine SBFspot-Datenbank als QUELLE\n";
        return 1;
    }
    bool missing = false;
    // Both directories are tested before returning, so one run reports each one that is missing.
    for (const Path* dir : {&source, &target})
        if (!dirExists(*dir)) {
            err << "Ordner " << utf8FromCp1252(pathText(*dir)) << " nicht gefunden\n";
            missing = true;
        }
    if (missing) return 1;

    const sbfspot::TreeResult result = sbfspot::writeDayFilesOfTree(source, target, smaNumber);
    for (const std::string& message : result.failures) err << utf8FromCp1252(message) << "\n";
    // Each failure message is printed on its own line, and any failure makes the status 1.
    return result.failures.empty() ? 0 : 1;
}

}  // namespace

int runSbfspotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // A cron job reads stderr and the status; nothing may end the program any other way.
    try {
        return runCommand(args, out, err);
    } catch (const LumetraError& e) {
        err << utf8FromCp1252(e.what()) << "\n";
    } catch (const std::bad_alloc&) {
        err << "Nicht genügend Arbeitsspeicher\n";
    } catch (const std::exception& e) {
        err << "Unerwarteter Fehler: " << utf8FromCp1252(e.what()) << "\n";
    }
    return 1;
}

}  // namespace lumetra
