/*
 * Builds station table lines from a blank record, writing each field to fixed columns, so a
 * position not written stays blank and no field's length shifts those after it.
 */
#include "support/Records.h"

#include "core/Record.h"

namespace zelt::test {

std::string record(std::string_view text) { return fit(text, kRecordWidth); }

std::string entry(std::string_view name, std::string_view rest) {
    std::string rec = blankRecord();
    setCols(rec, 1, 9, name);
    setCols(rec, 11, kRecordWidth, rest);
    return rec;
}

std::string entry(const EntryFields& f) {
    std::string rec = blankRecord();
    setCols(rec, 1, 9, f.name);
    setColChar(rec, 10, f.mark);
    setColChar(rec, 11, f.type);
    setCols(rec, 12, 18, f.stamp);
    setCols(rec, 19, 26, f.lat);
    setColChar(rec, 27, f.table);
    setCols(rec, 28, 36, f.lon);
    setColChar(rec, 37, f.code);
    setCols(rec, 38, 44, f.field);
    setCols(rec, 45, kRecordWidth, f.text);
    return rec;
}

void putEntry(Station& st, int i, std::string_view name, std::string_view rest) {
    st.tables.plist[static_cast<std::size_t>(i)] = entry(name, rest);
    // The count never shrinks: from 3, index 5 raises it to 5 with entry 4 untouched, while index
    // 2 leaves it at 3.
    if (i > st.tables.plistCount) st.tables.plistCount = i;
}

}  // namespace zelt::test
