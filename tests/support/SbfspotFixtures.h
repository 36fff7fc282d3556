#pragma once
// The logger's files among the fixtures (tests/data/sbfspot/).
#include <string>

#include "support/Fixtures.h"

namespace lumetra::test {

inline std::string sbfspotPath(const std::string& name) { return fixturePath("sbfspot/" + name); }

inline std::string sbfspotFixture(const std::string& name) { return fixtureBytes("sbfspot/" + name); }

// PAC of slot s in Plant-20240715.csv: inverter A's two lines 0.010 kW × their five-minute
// index 2s and 2s+1, inverter B 500 W, both in daylight (slots 36 to 119) only.
inline double plantPac(int s) { return s >= 36 && s < 120 ? 20.0 * s + 505.0 : 0.0; }

}  // namespace lumetra::test
