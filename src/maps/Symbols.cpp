// Symbol drawing: the anchor pixel of the symbol in its colour. The glyph
// table is drawn by the symbol interpreter that replaces this file.
#include "maps/Symbols.h"

#include "core/Station.h"
#include "platform/Display.h"

namespace zelt {

void DrawSymbol(Station& st, std::string& symbol, double& course, double& x2, double& x,
                double& y, int& colour, double& halfWidth) {
    (void)symbol;
    (void)course;
    (void)x2;
    (void)halfWidth;
    st.platform.display.pset(x, y, colour);
}

}  // namespace zelt
