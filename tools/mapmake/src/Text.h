// Label texts for the station's map files: plain ASCII, no commas, no leading
// "$" or "#" (those carry symbols), at most 12 characters.
#pragma once
#include <string>

namespace mapmake {

// UTF-8 text folded to printable ASCII: Latin letters lose their marks, typographic
// quotes and dashes become ASCII ones, anything else is dropped. When dropped is
// given it receives the number of characters that had no ASCII form.
std::string asciiFold(const std::string& utf8, int* dropped = nullptr);

// A city name made into a label text of at most maxLen characters: folded, commas
// and quotes removed, "_" made a blank (a third character "_" would make it a
// region label), no leading "$" or "#", then shortened when too long (common words
// abbreviated: Saint > St, Fort > Ft, Beach > Bch, City > Cy ...; a trailing
// "D.C." dropped) and finally cut. Returns "" when nothing printable is left.
std::string cityLabelText(const std::string& name, size_t maxLen = 12);

// A region label: two code characters, "_", then the name shortened to fit 12
// characters in all ("CO_Colorado"). The station shows the text after the "_".
std::string regionLabelText(const std::string& code, const std::string& name);

// Upper-case ASCII copy.
std::string upperAscii(std::string s);

}  // namespace mapmake
