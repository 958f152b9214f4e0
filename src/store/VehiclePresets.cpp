#include "store/VehiclePresets.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vkr::store {

const std::vector<VehiclePreset>& vehiclePresets()
{
    static const std::vector<VehiclePreset> presets = {
        // The rear axle spacing varies from 4.3 to 9.0 m; the shortest gives the largest
        // moments on the spans a grid models, and a vehicle of one's own takes another.
        // HL-93 is the truck or the tandem together with the design lane load, 9.3 kN/m over
        // 3.0 m (3.6.1.2.4, combined by 3.6.1.3.1).
        {{"HL93-TRUCK", {{35, 0}, {145, 4.3}, {145, 8.6}}, 1.8, 9.3, 3.0},
         "AASHTO LRFD Bridge Design Specifications, 3.6.1.2.2 (design truck, rear spacing 4.3 m) with the design "
         "lane load of 3.6.1.2.4 (9.3 kN/m over 3.0 m), combined by 3.6.1.3.1"},
        {{"HL93-TANDEM", {{110, 0}, {110, 1.2}}, 1.8, 9.3, 3.0},
         "AASHTO LRFD Bridge Design Specifications, 3.6.1.2.3 (design tandem) with the design lane load of "
         "3.6.1.2.4 (9.3 kN/m over 3.0 m), combined by 3.6.1.3.1"},
        // Load Model 1 is each lane's tandem system with its uniformly distributed load, the
        // lane 3 m wide: 9 kN/m2 on lane 1, 2.5 kN/m2 on the others.
        {{"LM1-TS1", {{300, 0}, {300, 1.2}}, 2.0, 27.0, 3.0},
         "EN 1991-2, 4.3.2 and Table 4.2 (Load Model 1, tandem system and UDL of 9 kN/m2, lane 1)"},
        {{"LM1-TS2", {{200, 0}, {200, 1.2}}, 2.0, 7.5, 3.0},
         "EN 1991-2, 4.3.2 and Table 4.2 (Load Model 1, tandem system and UDL of 2.5 kN/m2, lane 2)"},
        {{"LM1-TS3", {{100, 0}, {100, 1.2}}, 2.0, 7.5, 3.0},
         "EN 1991-2, 4.3.2 and Table 4.2 (Load Model 1, tandem system and UDL of 2.5 kN/m2, lane 3)"},
    };
    return presets;
}

const VehiclePreset* vehiclePreset(std::string_view name)
{
    for (const VehiclePreset& p : vehiclePresets())
        if (p.vehicle.name == name) return &p;
    return nullptr;
}

bool presetUnits(std::string_view forceUnit, std::string_view lengthUnit)
{
    auto lower = [](std::string_view text) {
        std::string out(text);
        out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    return lower(forceUnit) == "kn" && lower(lengthUnit) == "m";
}

} // namespace vkr::store
