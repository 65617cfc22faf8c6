// Symbol classes of the station filters and the default symbols by SSID.
#include "maps/SymbolClass.h"

#include "core/Record.h"
#include "core/Station.h"
#include "maps/Symbols.h"

namespace zelt {

namespace {


bool isWeather(char code) { return oneOf("$(*:<@BDEFGHIJTW_egptw{\"", code); }

// Any table character but "/" takes the second list, so overlay characters are judged like "\".
bool isMobile(char table, char code) {
    if (table == '/') return oneOf("'<=>/COPRSUXY[^abefgjkpsuv", code);
    return oneOf("0>AS^nsuv", code);
}

}  // namespace

bool classifySymbol(std::string_view symbol, std::string_view filter, int ageClass) {
    // A symbol shorter than two characters is padded with blanks, so neither index runs past its
    // end.
    const char table = symbol.size() > 0 ? symbol[0] : ' ';
    const char code = symbol.size() > 1 ? symbol[1] : ' ';
    if (filter.empty() || filter == "DoT" || filter == "spcl") return true;
    // In the primary table only "#" and "&" pass: "\_" is accepted, "/_" is not.
    if (filter == "DoD") return oneOf("#&_W", code) && !(table == '/' && (code == '_' || code == 'W'));
    if (filter == "DoW") return isWeather(code);
    if (filter == "DoM") return isMobile(table, code);
    if (filter == "DoN") return isWeather(code) || isMobile(table, code);
    // A caller that leaves ageClass at its default 0 passes here.
    if (filter == "DoL") return ageClass != 8;
    return symbol == filter;
}

std::string ssidDefaultSymbol(const Station& st, int ssid) {
    const std::string& table = st.maps.ssidSymbols;
    // The size test matters because the table may hold fewer than 15 characters; SSID 1 reads
    // index 0.
    if (ssid >= 1 && ssid <= 15 && static_cast<std::size_t>(ssid) <= table.size())
        return std::string("/") + table[static_cast<std::size_t>(ssid) - 1];
    return "//";
}

void setSsidSymbols(Station& st, std::string_view symbols) {
    std::string& table = st.maps.ssidSymbols;
    // Characters past the 15th are ignored; "ab" changes only SSIDs 1 and 2.
    for (std::size_t i = 0; i < symbols.size() && i < 15; ++i) {
        if (table.size() <= i) table.resize(i + 1, '/');
        table[i] = symbols[i];
    }
}

}  // namespace zelt
