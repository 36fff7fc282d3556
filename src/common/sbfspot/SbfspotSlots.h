#pragma once
// The ten-minute slot rule every day file made here follows, whatever the readings came from.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/German.h"

namespace lumetra::sbfspot {

struct SlotReading {
    std::size_t inverter = 0;  // 0 … inverters - 1
    int second = 0;            // of the local day, 0 … 86399
    double counter = 0;        // E-Total, kWh
    double power = 0;          // PAC, W
};

// The slot rule fed one reading at a time, so a reader keeps the 144 slots of each inverter
// and never its readings.
class SlotAccumulator {
public:
    explicit SlotAccumulator(std::size_t inverters);
    ~SlotAccumulator();
    SlotAccumulator(const SlotAccumulator&) = delete;
    SlotAccumulator& operator=(const SlotAccumulator&) = delete;

    // False when a sum stops being finite with this reading. A reading of another inverter or
    // outside the day is passed over.
    bool add(const SlotReading& reading);
    // The 144 lines as slotLines gives them; `finite` false when a sum over the inverters is not.
    std::vector<std::string> lines(const Date& day, bool& finite);

private:
    struct Inverter;
    std::vector<Inverter> byInverter_;
};

// The 144 lines "dd.mm.yyyy hh:m0:00;<E-Total kWh>;<PAC W>" of `day`, 00:00 … 23:50: per
// inverter the mean power and the last counter of each slot, then summed over the inverters.
// A slot without readings of an inverter carries its counter on; before its first reading of
// the day the counter stood where that reading found it. When a sum stops being finite,
// `tooLarge` is called with the index of the reading at fault and must throw.
std::vector<std::string> slotLines(const Date& day, std::size_t inverters,
                                   const std::vector<SlotReading>& readings,
                                   const std::function<void(std::size_t)>& tooLarge);

}  // namespace lumetra::sbfspot
