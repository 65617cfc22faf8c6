// Drawing the radiogram form.
#include "msgs/RadiogramForm.h"

#include <array>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/Screen.h"
#include "msgs/RadiogramLines.h"
#include "platform/Display.h"

namespace zelt {

namespace {

constexpr int kBandColour = 14;
constexpr int kBoxColour = 15;
constexpr int kValueCol = 9;

// A field and the columns it may fill: from its column up to the rule or
// the box edge after it.
struct FieldBox {
    int col;
    int width;
};

// The header columns (two digits per field) and their box widths.
constexpr std::string_view kHeaderColumns = "x0209202738446672";
// Each width is the gap to the next column less one, which leaves a column for the rule: 9 - 2 - 1
// = 6 for the first field. The last field fills columns 72-79, short of the box edge. A change to
// the column table needs the matching change here.
constexpr std::array<int, kHeaderFields> kHeaderWidths = {6, 10, 6, 10, 5, 21, 5, 8};
// The receipt columns and their box widths.
constexpr std::string_view kReceiptColumns = "x10275065";
// The second width stops at column 42 because the rule before the "Sent:" label, not the next
// field, bounds it.
constexpr std::array<int, 4> kReceiptWidths = {16, 16, 14, 15};

constexpr int kAddressWidth = 28;
constexpr int kTextWidth = kRadiogramText;
// 66 columns end at 78 when started from column 13 and at 79 from column 14, so both uses stay
// inside the frame.
constexpr int kSignatureWidth = 66;

// Field i (0-based) of a column table: two digits each after the "x".
int tableColumn(std::string_view table, int i) {
    // Positions count from 1, so the "x" puts field 0 at position 2. Header field 2 reads
    // positions 6-7, "20", giving column 20.
    return static_cast<int>(std::stoi(mid(table, 2 + 2 * i, 2)));
}

// Padding to the full width wipes what a longer earlier value left behind, and cutting keeps the
// text off the rule.
void printBoxed(Station& st, int row, FieldBox box, std::string_view text) {
    printAt(st, row, box.col, fit(text, box.width));
}

void boxes(Display& d) {
    d.line(0, 0, 640, 40, kBandColour, LineForm::BoxFill);
    const std::array<std::array<int, 4>, 6> frames = {{{0, 40, 639, 72},
                                                       {0, 80, 292, 156},
                                                       {340, 80, 639, 156},
                                                       {0, 162, 639, 248},
                                                       {0, 248, 639, 272},
                                                       {0, 272, 639, 296}}};
    for (const auto& f : frames) d.line(f[0], f[1], f[2], f[3], kBoxColour, LineForm::Box);
    // Rules between the header fields, a half column before each.
    for (int i = 1; i < kHeaderFields; ++i) {
        // Column c starts at pixel 8 * (c - 1), and four pixels less gives 8 * c - 12: column 9
        // has its rule at 60. Field 0 needs none, as the frame is its left edge.
        const int x = 8 * tableColumn(kHeaderColumns, i) - 12;
        d.line(x, 40, x, 72, kBoxColour);
    }
    // The same formula for columns 27, 44 and 65, where 44 is the "Sent:" label.
    for (int x : {204, 340, 508}) d.line(x, 272, x, 296, kBoxColour);
}

void labels(Station& st) {
    printAt(st, 2, 4, " ARRL/ZELT ");
    printAt(st, 2, 32, " R A D I O G R A M ");
    printAt(st, 2, 66, " ARRL/ZELT ");
    // The spacing puts each label over its field's column in the header table, so the two must
    // change together.
    printAt(st, 4, 2,
            "Number Precedence Hndlng Origin-Stn Check Place-of-Origin       Time  Date");
    printAt(st, kFormAddressRow, 2, "Addr:");
    printAt(st, kFormAddressRow, 44, "This message was received @ ");
    printAt(st, kFormPhoneRow, 2, "Phone:");
    printAt(st, 13, 2, "BT");
    printAt(st, kFormSignatureRow, 2, "Signature:");
    printAt(st, kFormReceiptRow, 2, "Recvd:");
    printAt(st, kFormReceiptRow, 44, "Sent:");
}

}  // namespace

void drawRadiogramForm(Station& st) {
    clearScreen(st);
    // Leaving the message page's name here would let an acknowledgement redraw that page over the
    // form.
    st.exec.currentPage = std::string(page::kOther);
    boxes(st.platform.display);
    labels(st);
}

void showHeaderFields(Station& st, const std::vector<std::string>& fields) {
    // Fewer values leave the remaining boxes as they are; values past the eighth are dropped.
    for (std::size_t i = 0; i < fields.size() && i < kHeaderWidths.size(); ++i) {
        const int col = tableColumn(kHeaderColumns, static_cast<int>(i));
        printBoxed(st, kFormHeaderRow, {col, kHeaderWidths[i]}, fields[i]);
    }
}

void showAddressLine(Station& st, int i, std::string_view text) {
    // Index 4 would land on the phone row.
    if (i < 0 || i >= kAddressLines) return;
    printBoxed(st, kFormAddressRow + i, {kValueCol, kAddressWidth}, text);
}

void showPhone(Station& st, std::string_view text) {
    printBoxed(st, kFormPhoneRow, {kValueCol, kAddressWidth}, text);
}

void showTextLine(Station& st, int row, std::string_view text) {
    printBoxed(st, row, {kValueCol, kTextWidth}, text);
}

void showSignature(Station& st, FormUse use, std::string_view text) {
    const int col = use == FormUse::Composing ? 13 : 14;
    printBoxed(st, kFormSignatureRow, {col, kSignatureWidth}, text);
}

void showReceiptFields(Station& st, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size() && i < kReceiptWidths.size(); ++i) {
        const int col = tableColumn(kReceiptColumns, static_cast<int>(i));
        printBoxed(st, kFormReceiptRow, {col, kReceiptWidths[i]}, fields[i]);
    }
}

}  // namespace zelt
