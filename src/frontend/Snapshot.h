// Snapshots of the screen: DIR/NNNN.png (the visible page as the operator sees
// it, 640 x 350 or 640 x 200) and DIR/NNNN.txt (the text mirror of the visible
// page, one line of 80 characters per text row, code page 437 bytes, LF line
// ends). Numbers follow the highest snapshot already in the directory.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace zelt {

class Display;

class SnapshotWriter {
public:
    explicit SnapshotWriter(std::filesystem::path dir);
    const std::filesystem::path& dir() const { return dir_; }

    // Called after the PNG and text files with the base path ("DIR/0003"), so
    // that the station can write its tables beside them (as "DIR/0003.bk").
    void setExtraWriter(std::function<void(const std::string& basePath)> writer) {
        extra_ = std::move(writer);
    }

    // Writes the next snapshot. Returns the base path, or "" (and a reason in
    // error) when a file could not be written. Each file appears whole (written
    // under a temporary name and renamed).
    std::string write(const Display& display, std::string* error = nullptr);

private:
    std::filesystem::path dir_;
    int next_ = 0;  // 0 until the directory has been looked at
    std::function<void(const std::string&)> extra_;
};

// The visible page as 0xRRGGBB pixels, width() * height(), the way the screen
// shows it (mode 2 shows every non-zero colour as colour 1).
void visibleRgb(const Display& display, uint32_t* out);

// Writes an RGB PNG of width x height 0xRRGGBB pixels. Returns false on failure.
bool writePng(const std::filesystem::path& file, const uint32_t* rgb, int width, int height);

// The text mirror of the visible page: one line per text row, LF after each.
std::string visibleText(const Display& display);

}  // namespace zelt
