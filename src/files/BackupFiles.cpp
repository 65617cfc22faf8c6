#include "files/BackupFiles.h"

#include "core/Station.h"

namespace zelt {

std::string bkFileName(std::string_view typed) { return std::string(typed); }
BkSaveResult BkSave(Station&, const std::string&, bool) { return BkSaveResult::NotSaved; }
std::string bkDefaultName(Station&) { return "BK.BK"; }
bool BkLoad(Station&, const std::string&) { return false; }
void LogSave(Station&, bool) {}

}  // namespace zelt
