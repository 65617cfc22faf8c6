#include "xmit/Paths.h"

#include "core/Station.h"

namespace zelt {

void SetDigiPath(Station&, int) {}
void changeTncPath(Station&) {}
bool findPath(const Station&, std::string_view, std::string&) { return false; }
bool lookupPath(Station&, std::string_view) { return false; }
std::string digiPathPrompt(const Station&) { return "Enter/List/Save/Del/Alt,"; }
void digiPathCommand(Station&) {}
void DigiPathMenu(Station&, std::string_view) {}
void showPathTable(Station&) {}
float standardPathPercent(const Station&) { return 100; }
void pingCommand(Station&) {}

}  // namespace zelt
