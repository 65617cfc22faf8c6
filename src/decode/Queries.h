// Queries: "?ZELT?" asks every station (in an area) to report at once; a
// directed query, the message text "?ZELT" and a type letter to this
// station, asks for one kind of report or for the lists of stations heard.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

struct Station;

enum class QueryList {
    None,    // the query moves the own reports forward
    Direct,  // "D": the stations heard direct
    Heard,   // "H": the stations heard whose names start with a prefix
};

// What a query asks for.
struct QueryReport {
    bool general = false;  // "?ZELT?" at the start of the information field
    bool position = false;
    bool status = false;
    bool objects = false;
    bool messages = false;
    QueryList list = QueryList::None;
    std::string prefix;    // "H": the callsign prefix (may be empty)
    bool hasArea = false;  // a general query limited to an area
    double lat = 0;        // the area's centre, north positive
    double lon = 0;        // west positive (the query sends it east positive)
    double radius = 8192;  // miles
};

// A general query: "?ZELT?", optionally followed by an area of three numbers
// (latitude, longitude east positive, radius) separated by commas, or in the
// fixed positions 7-12, 14-20 and 22-25. Empty when the information field is
// no general query, or when text follows that is not such an area.
std::optional<QueryReport> parseGeneralQuery(std::string_view info);

// A directed query from its message text: "?ZELT" and a type letter, "P",
// "M", "O", "S", "?" (all four), "D" or "H" (then the callsign prefix from
// the 8th character on, up to a message number "{"). Empty for any other
// text or type letter.
std::optional<QueryReport> parseDirectedQuery(std::string_view text);

// The answer to "D": the sender's name padded to 9 characters, ":Dir= ",
// the names of the stations heard direct (each followed by a blank) and
// "{:", in lines of at most 67 characters of names.
std::vector<std::string> directAnswer(const Station& st, std::string_view sender);
// The answer to "H": an object line for each station entry whose name
// starts with the prefix, and a line ":Hrd " + name + the heard summary for
// each heard-list line whose name starts with it.
std::vector<std::string> heardAnswer(const Station& st, std::string_view sender,
                                     std::string_view prefix);
// The heard summary of heard-list line i: 3 characters for each of the 12
// most recent hours, the current hour first (" 5 ", "12 ", " . " for none).
std::string heardSummary(const Station& st, int llistIndex);

// Answers the query of st.decode.pkt: general for "?ZELT?" (the
// information field), else a directed one (the message text at K + 11).
// Counts the query, then moves the own reports forward or sends the lists.
void answerQuery(Station& st, bool general);

}  // namespace zelt
