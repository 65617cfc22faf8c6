#include "instruments/WeatherText.h"

namespace zelt {

// Will build the wind, temperature, rain and pressure texts from the fields of
// the report; without the weather display every text is empty.
WxTexts WxText(Station&, std::string_view) { return {}; }

}  // namespace zelt
