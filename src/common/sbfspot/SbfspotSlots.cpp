/*
 * Gives every day file made here its 144 ten-minute lines. SlotAccumulator::add puts each reading
 * into its inverter's slot (second / 600), adding up power and keeping the counter of the latest
 * reading in that slot. It also keeps the inverter's earliest reading of the day.
 * SlotAccumulator::lines then walks the slots in order and sums over the inverters. slotLines
 * feeds a whole vector through one accumulator and reports sums that are not finite through
 * `tooLarge`.
 */
#include "SbfspotSlots.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "SbfspotCsv.h"

namespace lumetra::sbfspot {
namespace {

constexpr int kSlots = 144;

struct Slot {
    int readings = 0;
    double powerSum = 0;  // W
    int lastSecond = -1;  // of the day, of the reading the counter comes from
    double counter = 0;   // kWh
};

std::string twoDigits(int n) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%02d", n % 100);
    return buffer;
}

}  // namespace

struct SlotAccumulator::Inverter {
    std::vector<Slot> bySlot = std::vector<Slot>(kSlots);
    std::optional<double> counter;  // carried from slot to slot
    int firstSecond = 0;
};

SlotAccumulator::SlotAccumulator(std::size_t inverters) : byInverter_(inverters) {}
SlotAccumulator::~SlotAccumulator() = default;

bool SlotAccumulator::add(const SlotReading& r) {
    // Returning true here drops such a reading without flagging it, so a reading at second 86400
    // or of inverter index 3 with three inverters changes nothing.
    if (r.inverter >= byInverter_.size() || r.second < 0 || r.second >= 86400) return true;
    Inverter& inverter = byInverter_[r.inverter];
    // The slot is the reading's ten-minute window: second 3725 (01:02:05) falls into slot 6,
    // written as 01:00.
    Slot& slot = inverter.bySlot[static_cast<std::size_t>(r.second / 600)];
    ++slot.readings;
    slot.powerSum += r.power;
    // lastSecond starts at -1, so the first reading always sets the counter. Because of >=, a
    // later reading with the same second replaces it.
    if (r.second >= slot.lastSecond) {
        slot.lastSecond = r.second;
        slot.counter = r.counter;
    }
    // The earliest reading's counter is what lines uses for slots before that inverter's first
    // filled slot.
    if (!inverter.counter || r.second < inverter.firstSecond) {
        inverter.counter = r.counter;
        inverter.firstSecond = r.second;
    }
    // Only the new counter and the slot's running power sum are checked; counter sums over the
    // inverters are checked later, in lines.
    return std::isfinite(r.counter) && std::isfinite(slot.powerSum);
}

std::vector<std::string> SlotAccumulator::lines(const Date& day, bool& finite) {
    finite = true;
    std::vector<std::string> lines;
    lines.reserve(kSlots);
    const std::string date = formatDate(day);
    for (int s = 0; s < kSlots; ++s) {
        double counter = 0, pac = 0;
        for (Inverter& inverter : byInverter_) {
            const Slot& slot = inverter.bySlot[static_cast<std::size_t>(s)];
            if (slot.readings) {
                // A filled slot moves the carried counter on, so empty slots after it repeat this
                // value.
                inverter.counter = slot.counter;
                pac += slot.powerSum / slot.readings;
            }
            // An inverter with no reading at all adds 0 to the counter.
            counter += inverter.counter.value_or(0.0);
        }
        if (!std::isfinite(counter) || !std::isfinite(pac)) finite = false;
        // Slot 13 gives "02:10:00": 13 / 6 = 2 hours and 13 % 6 = 1 tens of minutes.
        lines.push_back(date + " " + twoDigits(s / 6) + ":" + std::to_string(s % 6) + "0:00;" +
                        formatDecimal(counter, 3, '.') + ";" + formatDecimal(pac, 1, '.'));
    }
    return lines;
}

std::vector<std::string> slotLines(const Date& day, std::size_t inverters,
                                   const std::vector<SlotReading>& readings,
                                   const std::function<void(std::size_t)>& tooLarge) {
    SlotAccumulator accumulator(inverters);
    for (std::size_t i = 0; i < readings.size(); ++i)
        if (!accumulator.add(readings[i])) tooLarge(i);
    bool finite = true;
    std::vector<std::string> lines = accumulator.lines(day, finite);
    // A sum that is not finite across the inverters has no single reading to blame, so the last
    // index (or 0 with no readings) is passed.
    if (!finite) tooLarge(readings.empty() ? 0 : readings.size() - 1);
    return lines;
}

}  // namespace lumetra::sbfspot
