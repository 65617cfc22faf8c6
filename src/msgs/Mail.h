// The MAIL page store: messages heard between other stations.
#pragma once
#include <string_view>

namespace zelt {

struct Station;

// Files a message between two other stations: body is the field from the
// colon after the addressee. Acknowledgements and lines already on the page
// are not filed again; the page keeps the 23 newest, the oldest is
// overwritten.
void MailEntry(Station& st, std::string_view body, std::string_view sender,
               std::string_view addressee);

}  // namespace zelt
