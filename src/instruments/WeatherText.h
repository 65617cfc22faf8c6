// The weather texts of a weather entry, as the weather display and the map's
// weather labels show them.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

struct Station;

struct WxTexts {
    std::string wind;         // direction, speed, gust and unit; empty without a wind field
    std::string temperature;  // temperature and unit
    std::string rain;         // rain in inches and a double quote, or the dew point
    std::string pressure;     // millibars with one decimal; empty without a pressure field
};

// The texts of the report part of a record (column 37 on).
WxTexts WxText(Station& st, std::string_view report);

}  // namespace zelt
