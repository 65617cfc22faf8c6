// The record editor of objects and of the own entry, and the latitude and
// longitude prompts.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace zelt {

struct Station;

// Asks the line question until the answer passes the check (an empty answer
// always passes); after 99 answers that do not fit, the answer is empty.
std::string askChecked(Station& st, std::string_view prompt,
                       const std::function<bool(const std::string&)>& fits);

// The position text (18 characters: ddmm.hhN, the table character,
// dddmm.hhW) fits: the forms, with a first longitude digit 0 or 1.
bool positionFits(std::string_view pos);

// "Latitude (...)" and "Longitude (...)" over the position text; asked again
// ("BAD FORMAT! ...") until the result fits. False when no fitting position
// came after 99 tries (the text is then left as it was).
bool LatLonEntry(Station& st, std::string& pos);

// Edits the record field by field: symbol, course and speed or the area
// field, a DF bearing, the comment, the time stamp, then the confirmation.
// Returns "Y" when the operator confirmed and "N" otherwise. ownEntry marks
// the own entry (its course is the vehicle heading, "-DM2-" is added to its
// comment).
std::string PosEdit(Station& st, std::string& record, bool ownEntry);

// The DAY-TIME answer as columns 12-18: digits right-aligned with "0" fill
// in 6 characters, then "z" for an answer ending in "Z", else "/". Empty
// when the answer is not up to 6 digits with an optional "Z".
std::string typedTimeStamp(std::string_view answer);

}  // namespace zelt
