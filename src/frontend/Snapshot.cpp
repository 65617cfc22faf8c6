/*
 * Renders the visible page to RGB pixels and to text, and stores both as a numbered pair of files.
 * SnapshotWriter::write picks the number, lets the extra writer run, then writes the PNG and last
 * the text. Both files go through writeWhole, which fills a temporary file and renames it to its
 * final name. The number is kept between calls, so the directory is scanned only for the first
 * snapshot.
 */
#include "frontend/Snapshot.h"

#include <png.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/Display.h"

namespace zelt {

namespace fs = std::filesystem;

void visibleRgb(const Display& display, uint32_t* out) {
    int page = display.visiblePage();
    const uint8_t* px = display.pagePixels(page);
    // Widened before multiplying, so the product is not computed in int.
    std::size_t count = static_cast<std::size_t>(display.width()) * display.height();
    uint32_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = display.paletteRgb(i) & 0xFFFFFF;
    bool mono = display.mode() == 2;
    for (std::size_t i = 0; i < count; ++i) {
        // A page without pixels comes out wholly in colour 0; the mask keeps the index inside the
        // 16 palette entries.
        int c = px ? px[i] & 15 : 0;
        if (mono && c != 0) c = 1;
        out[i] = palette[c];
    }
}

std::string visibleText(const Display& display) {
    std::string out;
    int page = display.visiblePage();
    for (int row = 1; row <= display.textRows(); ++row) {
        out += display.textRow(page, row);
        out += '\n';
    }
    return out;
}

namespace {

// Owns the file and the libpng structures, so each early return in writePngTo or writePng still
// frees whatever was set up by then.
struct PngFile {
    std::FILE* f = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (f) std::fclose(f);
    }
};

bool writePngTo(PngFile& p, const uint32_t* rgb, int width, int height) {
    p.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!p.png) return false;
    p.info = png_create_info_struct(p.png);
    if (!p.info) return false;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    // libpng reports an error by jumping back here, which makes the function return false. The row
    // buffer is built before this point, so the jump does not skip its destructor.
    if (setjmp(png_jmpbuf(p.png))) return false;
    png_init_io(p.png, p.f);
    png_set_IHDR(p.png, p.info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p.png, p.info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = rgb + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // The casts keep the low eight bits: 0x12AB34 is stored as 0x12, 0xAB, 0x34.
            row[3 * x] = static_cast<png_byte>(src[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(p.png, row.data());
    }
    png_write_end(p.png, nullptr);
    return true;
}

// Writes through a temporary name so that a reader never sees half a file.
template <typename WriteFn>
bool writeWhole(const fs::path& target, WriteFn&& fn) {
    fs::path temp = target;
    temp += ".part";
    if (!fn(temp)) {
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

int snapshotNumber(const std::string& name) {
    // "0007.png" -> 7; anything else -> -1.
    auto dot = name.find('.');
    // Only the part before the first dot is examined, so 0007.txt gives 7 as well, while 007.png
    // is too short and gives -1.
    if (dot == std::string::npos || dot < 4) return -1;
    for (std::size_t i = 0; i < dot; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    // At most nine digits reach std::stoi, so the value fits a 32-bit int.
    if (dot > 9) return -1;
    return std::stoi(name.substr(0, dot));
}

}  // namespace

bool writePng(const fs::path& file, const uint32_t* rgb, int width, int height) {
    return writeWhole(file, [&](const fs::path& temp) {
        PngFile p;
        p.f = std::fopen(temp.c_str(), "wb");
        if (!p.f) return false;
        bool ok = writePngTo(p, rgb, width, height);
        if (p.png) {
            png_destroy_write_struct(&p.png, &p.info);
            p.png = nullptr;
        }
        // Buffered bytes may reach the disk only now, so a failed close counts as a failed write.
        // Clearing the pointer keeps the destructor from closing the file again.
        int closed = std::fclose(p.f);
        p.f = nullptr;
        return ok && closed == 0;
    });
}

SnapshotWriter::SnapshotWriter(fs::path dir) : dir_(std::move(dir)) {}

std::string SnapshotWriter::write(const Display& display, std::string* error) {
    auto failed = [&](const std::string& why) {
        if (error) *error = why;
        return std::string();
    };
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // This check decides, not the result of create_directories, so a directory that already exists
    // is fine.
    if (!fs::is_directory(dir_, ec)) return failed("cannot create " + dir_.string());
    if (next_ == 0) {
        next_ = 1;
        for (const auto& entry : fs::directory_iterator(dir_, ec)) {
            int n = snapshotNumber(entry.path().filename().string());
            // With 0003 and 0007 present the next number is 8; gaps are not filled.
            if (n >= next_) next_ = n + 1;
        }
    }
    char name[16];
    // The number advances before anything is written, so a failed snapshot uses it up.
    std::snprintf(name, sizeof name, "%04d", next_++);
    fs::path base = dir_ / name;
    // The tables beside the snapshot come first, so that whoever waits for the
    // picture and its text finds them there too.
    if (extra_) extra_(base.string());

    int w = display.width();
    int h = display.height();
    std::vector<uint32_t> rgb(static_cast<std::size_t>(w) * h);
    visibleRgb(display, rgb.data());
    fs::path png = base;
    png += ".png";
    if (!writePng(png, rgb.data(), w, h)) return failed("cannot write " + png.string());

    // Reached only after writePng reported success; otherwise no text file is written.
    fs::path txt = base;
    txt += ".txt";
    std::string text = visibleText(display);
    bool ok = writeWhole(txt, [&](const fs::path& temp) {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        // Closed before the test, so that an error while flushing shows in the stream state.
        out.close();
        return static_cast<bool>(out);
    });
    if (!ok) return failed("cannot write " + txt.string());
    return base.string();
}

}  // namespace zelt
