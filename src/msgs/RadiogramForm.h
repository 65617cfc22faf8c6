// The radiogram form: the empty form and its fields, each printed in its box.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

struct Station;

// The form while composing (text on rows 13-16, signature from column 13)
// or as received (text on rows 14-17, signature from column 14).
enum class FormUse { Composing, Received };

// Text rows of the form.
constexpr int kFormHeaderRow = 5;
constexpr int kFormAddressRow = 7;   // rows 7-10
constexpr int kFormPhoneRow = 11;
constexpr int kFormSignatureRow = 19;
constexpr int kFormReceiptRow = 21;
constexpr int kComposingTextRow = 13;  // first of four text rows while composing
constexpr int kReceivedTextRow = 17;   // last of four text rows of a received form

// Clears the screen and draws the empty form: the yellow title band, the
// labels, the white boxes and the rules between the header fields.
void drawRadiogramForm(Station& st);

// The header values entered so far at row 5, each in its column and cut to
// its box.
void showHeaderFields(Station& st, const std::vector<std::string>& fields);
// Address line i (0-3) at rows 7-10, column 9.
void showAddressLine(Station& st, int i, std::string_view text);
void showPhone(Station& st, std::string_view text);
// A text line at a row, column 9.
void showTextLine(Station& st, int row, std::string_view text);
void showSignature(Station& st, FormUse use, std::string_view text);
// The receipt fields at row 21, columns 10, 27, 50 and 65.
void showReceiptFields(Station& st, const std::vector<std::string>& fields);

}  // namespace zelt
