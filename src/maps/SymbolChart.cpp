// Choosing a symbol by its name from the symbol name list, and the chart of
// both symbol tables.
#include "maps/SymbolChart.h"

#include <string_view>

#include "core/BasicNum.h"
#include "core/Record.h"
#include "core/Station.h"
#include "exec/ErrorTrap.h"
#include "exec/Screen.h"
#include "files/FilesState.h"
#include "maps/Symbols.h"
#include "platform/Display.h"

namespace zelt {

namespace {

constexpr const char* kNamesLoaded = "//None";

// The list entries whose name starts with the letter, as " 1.Name 2.Name".
std::string choiceLine(const PlotState& p, char letter, std::array<int, kSymbolNamesMax + 1>& found,
                       int& count) {
    std::string line;
    count = 0;
    for (int i = 1; i <= p.symbolNameCount; ++i) {
        const std::string& e = p.symbolNames[static_cast<std::size_t>(i)];
        if (colChar(e, 3) != letter) continue;
        found[static_cast<std::size_t>(++count)] = i;
        line += ' ';
        line += std::to_string(count);
        line += '.';
        line += mid(e, 3);
    }
    return line;
}

// One cell of the chart at (col, baseY), shifted by the chart's pixel: the
// code character, its primary symbol and its alternate (or overlaid) one.
void chartCell(Station& st, char code, double col, double baseY, int shift) {
    Display& d = st.platform.display;
    // The code character in the text cell at the symbol's row, first, so
    // that its opaque cell never covers a part of a glyph.
    d.setColour(st.exec.textFg, st.exec.textBg);
    d.locate(static_cast<int>(basicInt(baseY / st.exec.rowHeight)) + 1, static_cast<int>(col / 8) + 1);
    d.print(std::string(1, code));

    SymbolDrawing primary{.x = 21 + shift + col, .y = baseY + shift, .colour = 14};
    if (code == 'l') {
        // The area object spans from the symbol's place to 8 pixels right and down.
        primary.x2 = primary.x;
        primary.y2 = primary.y;
        primary.x += 8;
        primary.y += 8;
    }
    const std::string primarySymbol = std::string("/") + code;
    primary.symbol = primarySymbol;
    DrawSymbol(st, primary);
    const std::string alternateSymbol =
        std::string(oneOf("#&>0Ansuv^W", code) ? "3" : "\\") + code;
    SymbolDrawing alternate = primary;
    alternate.symbol = alternateSymbol;
    alternate.x += 20;
    alternate.x2 = code == 'l' ? primary.x2 + 20 : 0;
    DrawSymbol(st, alternate);
}

}  // namespace

void loadSymbolNames(Station& st) {
    PlotState& p = st.plot;
    if (p.symbolNames[0] == kNamesLoaded) return;
    showBottom(st, "Loading SYM table...", 13);
    st.trap.location = "Cant find SYSTEM\\SYMBOLS.SYS";
    InFile& in = st.files.channel[kChannelCommand].in;
    in.close();
    constexpr std::string_view kPath = "system\\Symbols.sys";
    TrappedFile named(st, kPath);
    if (openTrapped(st, in, kPath) != 0) return;  // not loaded: the next choice tries again
    int count = 0;
    while (!in.eof() && count < kSymbolNamesMax) {
        int readErr = 0;
        std::string line = in.readLine(readErr);
        if (readErr != 0) break;
        p.symbolNames[static_cast<std::size_t>(++count)] = line;
    }
    in.close();
    p.symbolNameCount = count;
    p.symbolNames[0] = kNamesLoaded;
}

std::string chooseSymbolByName(Station& st) {
    loadSymbolNames(st);
    PlotState& p = st.plot;
    if (p.symbolNames[0] != kNamesLoaded) return "";
    std::array<int, kSymbolNamesMax + 1> found{};
    std::string symbol;
    std::string key = askKey(st, "Enter first letter of Symbol name until found.  Then select choice");
    while (symbol.empty()) {
        if (key.empty()) return "";
        int count = 0;
        const std::string line = choiceLine(p, key[0], found, count);
        const std::string answer = askKey(st, count > 6 ? line : "Select:" + line);
        if (answer.empty()) return "";
        const char c = answer[0];
        if (c >= '1' && c <= '9' && c - '0' <= count) {
            symbol = left(p.symbolNames[static_cast<std::size_t>(found[static_cast<std::size_t>(c - '0')])], 2);
        } else if (c < 'A' || c > 'z') {
            key = askKey(st, "Enter first letter of Symbol name until found.  Then select choice");
        } else {
            key = answer;
        }
    }
    symbol = fit(symbol, 2);
    if (symbol[0] == '\\' && oneOf("#&0>A^nsuv", symbol[1])) {
        const std::string o = askKey(st, "Enter AlphaNumeric overlay character");
        if (!o.empty() && ((o[0] >= 'A' && o[0] <= 'Z') || (o[0] >= '0' && o[0] <= '9')))
            symbol[0] = o[0];
    }
    return symbol;
}

void showSymbolChart(Station& st) {
    Display& d = st.platform.display;
    clearScreen(st);
    const double ya = st.exec.yAspect;
    const int s = st.plot.chartShift;
    st.plot.chartShift = 1 - s;
    double col = 0, row = 0;
    for (int c = 32; c <= 125; ++c) {
        const char code = static_cast<char>(c);
        chartCell(st, code, col, 14 * ya + 8 + row, s);
        col += 72;
        if (col > 590) {
            col = 0;
            row += 28 * ya;
        }
    }
    d.setColour(st.exec.textFg, st.exec.textBg);
    d.locate(static_cast<int>(basicInt(0.88 * st.exec.textRows)), 37);
    d.print("Table [/] for left one, Table [\\] for right");
}

}  // namespace zelt
