/*
 * Draws a map into a 640 x 350 buffer of colour indexes and saves that buffer as a PNG. drawMap
 * projects records and labels to pixels for a view and paints them through Screen::line,
 * Screen::set and Screen::text; writePng turns the indexes into RGB at the end. loadFont is
 * optional and has to run before drawMap to have an effect, since text without a font shows hollow
 * boxes in place of letters.
 */
#include "Preview.h"

#include <cmath>
#include <cstdio>
#include <png.h>
#include <zlib.h>

#include "Geo.h"

namespace mapmake {

namespace {

// The 16 EGA colours (colour 6 is brown).
constexpr uint8_t kPalette[16][3] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};

}  // namespace

void Screen::line(double x0, double y0, double x1, double y1, uint8_t c) {
    // Clip generously, then step along the longer axis.
    if ((x0 < -1000 && x1 < -1000) || (x0 > W + 1000 && x1 > W + 1000) ||
        (y0 < -1000 && y1 < -1000) || (y0 > H + 1000 && y1 > H + 1000))
        return;
    double dx = x1 - x0, dy = y1 - y0;
    int n = static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    // The test above drops lines that lie wholly beyond one side. This one bounds the work for
    // lines with a far end; pixels off the screen are discarded by set.
    if (n > 20000) return;
    for (int i = 0; i <= n; ++i) {
        // Both ends on one point give n = 0; t = 0 then avoids dividing by zero and the single
        // point is still set.
        double t = n ? static_cast<double>(i) / n : 0;
        set(static_cast<int>(std::lround(x0 + t * dx)), static_cast<int>(std::lround(y0 + t * dy)), c);
    }
}

void Screen::text(int row, int col, const std::string& s, uint8_t c) {
    int y0 = (row - 1) * 14, x0 = (col - 1) * 8;
    for (size_t i = 0; i < s.size(); ++i) {
        int x = x0 + static_cast<int>(i) * 8;
        unsigned char ch = static_cast<unsigned char>(s[i]);
        if (hasFont() && ch < 128 && glyphOf_[ch] >= 0) {
            const auto& g = font_[static_cast<size_t>(glyphOf_[ch])];
            for (int r = 0; r < 14; ++r) {
                // Picks the nearest font row at or above, to fit glyphs of another height into 14
                // rows. A 16-row font loses its rows 7 and 15: r = 7 reads row 8 and r = 13 reads
                // row 14.
                int gr = r * glyphHeight_ / 14;
                for (int b = 0; b < 8; ++b)
                    set(x + b, y0 + r, (g[static_cast<size_t>(gr)] & (0x80 >> b)) ? c : 0);
            }
        } else {
            for (int r = 0; r < 14; ++r)
                for (int b = 0; b < 8; ++b) set(x + b, y0 + r, 0);
            // Without a glyph the cell shows a hollow box, so the place and length of the text can
            // still be judged. A blank stays an empty cell.
            if (ch != ' ')
                for (int r = 3; r < 11; ++r)
                    for (int b = 1; b < 7; ++b)
                        if (r == 3 || r == 10 || b == 1 || b == 6) set(x + b, y0 + r, c);
        }
    }
}

bool Screen::loadFont(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> data;
    uint8_t buf[8192];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    gzclose(f);
    // The old font is dropped before the new data is checked, so a file that opens but proves
    // unusable leaves the screen without a font. A file that cannot be opened leaves the old font
    // in place.
    glyphOf_.fill(-1);
    font_.clear();
    auto u32 = [&](size_t o) {
        return static_cast<uint32_t>(data[o]) | static_cast<uint32_t>(data[o + 1]) << 8 |
               static_cast<uint32_t>(data[o + 2]) << 16 | static_cast<uint32_t>(data[o + 3]) << 24;
    };
    size_t count = 0, height = 0, bytesPer = 0, off = 0, table = 0;
    bool hasTable = false, v2 = false;
    // PSF version 1: a four-byte header whose mode byte gives 512 glyphs by bit 0 and a Unicode
    // table by bit 1. A glyph row is one byte, so the height is also the glyph size.
    if (data.size() > 4 && data[0] == 0x36 && data[1] == 0x04) {
        count = (data[2] & 1) ? 512 : 256;
        hasTable = data[2] & 2;
        height = data[3];
        bytesPer = height;
        off = 4;
    } else if (data.size() > 32 && u32(0) == 0x864ab572u) {
        v2 = true;
        off = u32(8);
        hasTable = u32(12) & 1;
        count = u32(16);
        bytesPer = u32(20);
        height = u32(24);
        if (u32(28) != 8) return false;
    } else {
        return false;
    }
    // 32 rows is the room in a font_ entry, and the glyph data must lie wholly inside the file
    // before the loop below reads it.
    if (height == 0 || height > 32 || off + count * bytesPer > data.size()) return false;
    glyphHeight_ = static_cast<int>(height);
    for (size_t g = 0; g < count; ++g) {
        std::array<uint8_t, 32> rows{};
        for (size_t r = 0; r < height; ++r) rows[r] = data[off + g * bytesPer + r];
        font_.push_back(rows);
    }
    table = off + count * bytesPer;
    if (!hasTable) {
        // Without a table the character code itself is the glyph number.
        for (int c = 0; c < 128; ++c) glyphOf_[static_cast<size_t>(c)] = c < static_cast<int>(count) ? c : -1;
        return true;
    }
    size_t g = 0, i = table;
    if (!v2) {
        while (i + 1 < data.size() && g < count) {
            uint16_t u = static_cast<uint16_t>(data[i] | data[i + 1] << 8);
            i += 2;
            // 0xFFFF closes the list of characters of one glyph, so g moves on here and not per
            // entry. When two glyphs claim a character, the first keeps it.
            if (u == 0xFFFF) { ++g; continue; }
            if (u < 128 && glyphOf_[u] < 0) glyphOf_[u] = static_cast<int>(g);
        }
    } else {
        while (i < data.size() && g < count) {
            uint8_t b = data[i++];
            if (b == 0xFF) { ++g; continue; }
            // The version 2 table is UTF-8, where bytes below 128 stand only for ASCII characters.
            // Longer sequences can therefore be passed over byte by byte without decoding them.
            if (b < 128 && glyphOf_[b] < 0) glyphOf_[b] = static_cast<int>(g);
        }
    }
    return true;
}

bool Screen::writePng(const std::string& path) const {
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this point, so a failure in a later png_ call also
    // ends in this branch. The file is closed but not removed.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        return false;
    }
    png_init_io(png, fp);
    png_set_IHDR(png, info, W, H, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(W * 3);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x)
            for (int k = 0; k < 3; ++k) row[static_cast<size_t>(x) * 3 + k] = kPalette[at(x, y) & 15][k];
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return true;
}

int drawMap(Screen& s, const MapFileData& m, const PreviewView& v) {
    // Pixels per degree of latitude: a range of 64 gives 156.25. Longitudes are west-positive, so
    // xval subtracts them from the view's, and a place further west lands left of the centre
    // column 320.
    const double ppd = 10000.0 / v.range;
    const double xAspect = 1.3714286 * std::cos(v.lat / 57.296);
    auto xval = [&](double lonW) { return (v.lonW - lonW) * ppd * xAspect + 320; };
    auto yval = [&](double lat) { return (v.lat - lat) * ppd + 175; };
    // Lines: the station's per-map factors.
    if (!(v.range < 500 / m.scale)) {
        double yFactor = ppd / m.scale, xFactor = yFactor * xAspect;
        double x0 = xval(m.originLonW), y0 = yval(m.originLat);
        bool pen = false;
        uint8_t colour = 7;
        double px = 0, py = 0;
        for (size_t i = 0; i < m.records.size(); ++i) {
            const MapRecord& r = m.records[i];
            if (r.x == 0) {
                colour = static_cast<uint8_t>(r.y & 15);
                pen = true;
                // The first vertex after a header is the start point. Taking it here keeps the
                // loop from joining it to the end of the previous polyline.
                if (i + 1 < m.records.size() && m.records[i + 1].x != 0) {
                    ++i;
                    px = m.records[i].x * xFactor + x0;
                    py = m.records[i].y * yFactor + y0;
                    s.set(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)), colour);
                }
                continue;
            }
            double nx = r.x * xFactor + x0, ny = r.y * yFactor + y0;
            if (pen) s.line(px, py, nx, ny, colour);
            px = nx;
            py = ny;
        }
    }
    // Labels.
    double detail = v.range / (v.labelDetailRange > 0 ? v.labelDetailRange : v.range);
    int drawn = 0;
    const int h = 14, rows = 25;
    for (const MapLabelRecord& l : m.labels) {
        double x = xval(l.lonW), y = yval(l.lat);
        double threshold = l.size * detail;
        std::string t = l.text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        uint8_t colour = 1;
        // An underscore as third character marks a region name. It shows up to half its stored
        // size, in colour 6, and its three-character prefix is not drawn.
        if (t.size() >= 3 && t[2] == '_') {
            colour = 6;
            threshold /= 2;
            t = t.substr(3);
        }
        if (v.range > threshold) continue;
        int len = static_cast<int>(t.size());
        if (!(2 * h < y && y < h * (rows - 2) && 8 * len + 8 < x && x < 632)) continue;
        int row = static_cast<int>(std::lround(y / h));
        // At x = 320 a text of 5 characters starts in column 40 - 5 = 35 and fills pixels 272 to
        // 311, ending one cell left of the cell that starts at its point.
        int col = static_cast<int>(std::lround(x / 8 - len));
        s.text(row, col, t, colour);
        ++drawn;
    }
    return drawn;
}

}  // namespace mapmake
