// Any rows of the logger's DayData, whatever their stamps, serials and values, either fail with
// "Wert zu groß" naming the database or give a day file of five header lines and 144 slot lines
// whose time stamp holds the day and whose PAC the day chart reads.
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#include "base/DelimitedLineList.h"
#include "base/Errors.h"
#include "base/German.h"
#include "dayfile/LoadDayCurve.h"
#include "sbfspot/SbfspotDatabase.h"

namespace {

using lumetra::Date;
using lumetra::sbfspot::DayDataRow;

class Input {
public:
    explicit Input(std::string_view bytes) : bytes_(bytes) {}
    bool empty() const { return bytes_.empty(); }
    template <class T>
    T take() {
        T value{};
        const std::size_t n = std::min(sizeof value, bytes_.size());
        std::memcpy(&value, bytes_.data(), n);
        bytes_.remove_prefix(n);
        return value;
    }

private:
    std::string_view bytes_;
};

// Bits of a row's first byte: which value is missing, which is a raw double, whether the stamp
// is a raw 64-bit number (else seconds around the day, where most rows should land).
std::optional<double> value(Input& in, bool missing, bool raw) {
    const auto bits = in.take<std::int64_t>();
    if (missing) return std::nullopt;
    if (!raw) return static_cast<double>(bits);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumetra;
    Input in(std::string_view(reinterpret_cast<const char*>(data), size));
    // Summer, and the days of 23 and 25 hours (the fuzzer runs in the tests' zone or in UTC).
    static const Date days[] = {{2024, 7, 15}, {2024, 3, 31}, {2024, 10, 27}};
    const Date day = days[in.take<std::uint8_t>() % 3];
    const long long midnight = day == days[0] ? 1721001600LL : day == days[1] ? 1711843200LL : 1729987200LL;
    std::vector<DayDataRow> rows;
    while (!in.empty() && rows.size() < 5000) {
        const auto flags = in.take<std::uint8_t>();
        DayDataRow r;
        r.stamp = flags & 16 ? in.take<std::int64_t>() : midnight + in.take<std::int32_t>() % (3 * 86400);
        r.serial = in.take<std::uint8_t>() % 4;
        r.totalYield = value(in, flags & 1, flags & 4);
        r.power = value(in, flags & 2, flags & 8);
        rows.push_back(r);
    }
    std::string out;
    try {
        out = sbfspot::dayFileFromRows(rows, "SBFspot.db", day);
    } catch (const LumetraError& e) {
        if (std::string_view(e.what()) != "Wert zu gro\xdf in SBFspot-Datenbank SBFspot.db") std::abort();
        return 0;
    }
    const std::vector<std::string> lines = splitLines(out);
    if (lines.size() != 149 || !sbfspot::isMadeFromDatabase(out)) std::abort();
    const std::string date = formatDate(day);
    for (std::size_t i = 5; i < lines.size(); ++i) {
        if (lineField(lines[i], 0).rfind(date + " ", 0) != 0) std::abort();
        if (!pacValue(lineField(lines[i], 2))) std::abort();
    }
    static QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/24071500.suo";
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << out;
    }
    const DayCurveResult drawn = LoadDayCurve(path, date, 5000);
    for (std::size_t s = 0; s < DayColumns; ++s)
        if (drawn.pacTexts[s] != lineField(lines[5 + s], 2)) std::abort();
    return 0;
}
