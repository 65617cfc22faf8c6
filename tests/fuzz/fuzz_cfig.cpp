// Fuzzing the CFIG reader: any bytes as the configuration file. Besides no
// crash, the settings it gives must survive a SETUP, SAVE: the file written
// from them reads back into the same settings (the same file again, but the
// own entry's time stamp that every load renews).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/Config.h"
#include "fuzz/FuzzStation.h"

using namespace zelt;

namespace {

std::string loaded(fuzz::FuzzStation& fs, const std::string& bytes) {
    Station& st = fs.fresh();
    fs.write("CFIGdemo.ZEL", bytes);
    loadConfig(st);
    std::string text = configText(st);
    // The load renews the own entry's time stamp (columns 11-18 of the first
    // line) from the clock and the file's time zone: not compared.
    if (text.size() >= 18) setCols(text, 11, 18, "@......z");
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzStation first;
    static fuzz::FuzzStation second;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string saved = loaded(first, bytes);
    const std::string again = loaded(second, saved);
    if (again != saved) {
        std::fprintf(stderr, "CFIG read back differs:\n--- saved\n%s\n--- again\n%s\n",
                     saved.c_str(), again.c_str());
        std::abort();
    }
    return 0;
}
