// Fuzzing the backup reader: any bytes as a backup file, read by Load into
// empty tables or by Append onto tables in use. Besides no crash, the tables
// a file gives must survive a save: written and read back, they give the same
// file again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "core/Record.h"
#include "core/Station.h"
#include "files/BackupRecords.h"
#include "fuzz/FuzzStation.h"
#include "platform/DosFiles.h"

using namespace zelt;

namespace {

void ownLines(Station& st) {
    st.tables.plist[0] = fit("N0CALL    @301200z4000.00N/07500.00W-Own", 80);
    st.tables.llist[0] = fit("N0CALL    301200 >own status", 80);
    st.exec.ownCall = "N0CALL   ";
}

// Tables in use, for an Append.
void someTables(Station& st) {
    for (int i = 1; i <= 3; ++i) {
        std::string n = "K" + std::to_string(i) + "ABC";
        st.tables.llist[i] = fit(n + std::string(10 - n.size(), ' ') + "301200 >status", 80);
        st.tables.pathLines[i] = fit("*" + n + ">ZELT,RELAY*:", 80);
        st.tables.plist[i] = fit(n + std::string(10 - n.size(), ' ') +
                                     "@301200z4000.00N/07500.00W>c",
                                 80);
    }
    st.tables.llistCount = 3;
    st.tables.pathCount = 3;
    st.tables.plistCount = 3;
    st.allPage.lines[1] = fit("ALL1", 80);
    st.allPage.count = 1;
}

void read(fuzz::FuzzStation& fs, const std::string& bytes, BkMode mode) {
    fs.write("BAKS/F.BK", bytes);
    InFile in;
    if (in.open(fs.station().platform.files, "BAKS\\F.BK", InFile::CtrlZ::Kept) != 0) std::abort();
    BkRead(fs.station(), in, mode);
}

std::string save(fuzz::FuzzStation& fs) {
    OutFile out;
    if (out.open(fs.station().platform.files, "BAKS\\S.BK") != 0) std::abort();
    writeBkRecords(fs.station(), out);
    if (out.close() != 0) std::abort();
    return fs.platform().dir.read("BAKS/S.BK");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzStation first;
    static fuzz::FuzzStation second;
    fuzz::FuzzInput input{data, size};
    const uint8_t how = input.take();
    const std::string bytes(input.rest());

    Station& st = first.fresh();
    ownLines(st);
    const BkMode mode = (how & 1) ? BkMode::Append : BkMode::Load;
    if (mode == BkMode::Append) someTables(st);
    read(first, bytes, mode);
    const std::string saved = save(first);

    // The saved tables read into empty tables and saved again.
    ownLines(second.fresh());
    read(second, saved, BkMode::Load);
    const std::string again = save(second);
    if (again != saved) {
        std::fprintf(stderr, "backup read back differs:\n--- saved\n%s\n--- again\n%s\n",
                     saved.c_str(), again.c_str());
        std::abort();
    }
    return 0;
}
