#pragma once
// The settings dialog's values that other windows use, read at the moment of use: the dialog
// writes them whenever one of its fields changes, so an edit counts from the next use on, and
// "Abbruch" writes them back with the fields. Until the dialog exists, its initial contents.
// Texts are Windows-1252, exactly as typed.
#include <string>

#include "base/Files.h"
#include "data/SettingsDefaults.h"

namespace lumetra {

struct SettingsValues {
    std::string kwp = defaults::kInitialKwp;              // "KWp:"
    std::string euro = defaults::kInitialEuro;            // "Euro/KWh"
    std::string co2 = defaults::kCo2Text;                 // "1 kWh entspricht … kg CO2"
    std::string mail;                                     // "Mailempfänger für Statistik"
    Path smaDir;                                          // "Verzeichnis SMA Online"
    std::string smaNumber = defaults::kInitialSmaNumber;  // "SMA {NN}:"
    Path uploadDir;                                       // "Verzeichnis auf Webserver"
    std::string pacMax = defaults::kInitialPacMax;        // "PAC max W"
    bool showInactive = defaults::kInitialShowInactive;   // "Inaktives Diagramm anzeigen"
    Path dataSource;                                      // "Datenquelle"; empty when none is set
};

}  // namespace lumetra
