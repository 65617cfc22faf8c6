// DOS paths inside the station directory: "\" becomes "/", each component
// matches case-insensitively, a leading "\" and a drive prefix ("C:") mean the
// station directory's root, and ".." stops at that root. Files that are replaced
// are written to a temporary file and renamed into place.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

class DosFiles {
public:
    explicit DosFiles(std::filesystem::path root);
    const std::filesystem::path& root() const;

    // The real path of a DOS name. Components that exist are matched without
    // regard to case; the rest are kept as written.
    std::filesystem::path resolve(std::string_view dosPath) const;
    bool exists(std::string_view dosPath) const;
    bool isDirectory(std::string_view dosPath) const;
    // Names (as stored) of the files matching a DOS pattern such as
    // "MAPS\*.*" or "BAKS\*.ZEL", sorted, directories excluded.
    std::vector<std::string> list(std::string_view dosPattern) const;
    int remove(std::string_view dosPath);  // 0 or 53

private:
    std::filesystem::path root_;
};

// True when the name matches the DOS wildcard pattern ("*.*", "TK*.HST", "A?.TXT").
bool dosWildcardMatch(std::string_view pattern, std::string_view name);

// OPEN name FOR INPUT: lines end at CR LF, LF or CR; reading stops at Ctrl-Z
// unless the file is opened with CtrlZ::Kept.
class InFile {
public:
    // Where a Ctrl-Z (code 26) in the file leaves the reading.
    enum class CtrlZ {
        Ends,  // the file ends at its first Ctrl-Z (files from elsewhere)
        Kept,  // read as any other character; only a run of them at the very
               // end is dropped (the station's own files, whose texts came
               // from the channel)
    };
    // Returns 0, 53 (not found), 76 (path not found) or 64 (bad name).
    int open(const DosFiles& files, std::string_view dosPath, CtrlZ ctrlZ = CtrlZ::Ends);
    void close();
    bool isOpen() const;
    bool eof() const;
    // LINE INPUT #: the next line without its end. Sets error to 62 past the end.
    std::string readLine(int& error);
    // INPUT #: the next comma-separated item of a list line (a quoted item ends
    // at its closing quote; blanks before an item are skipped). 62 past the end.
    std::string readItem(int& error);
    // INPUT$(n, #): up to n raw bytes.
    std::string readBytes(std::size_t n);
    // The number of the line (from 1) that the next read starts on.
    int lineNumber() const;

private:
    std::string data_;  // the file up to its Ctrl-Z
    std::size_t pos_ = 0;
    bool open_ = false;
    void skipLineEnd();
};

// OPEN name FOR OUTPUT (replaced atomically on close) or FOR APPEND.
class OutFile {
public:
    OutFile() = default;
    ~OutFile();
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;
    // Returns 0, 76 (path not found), 64 (bad name), 61 (disk full) or 57.
    int open(const DosFiles& files, std::string_view dosPath, bool append = false);
    void write(std::string_view text);      // PRINT #, text;
    void writeLine(std::string_view text);  // PRINT #, text  (CR LF)
    // Commits the file (rename into place). Returns 0 or 61 (disk full) / 57;
    // on failure the old file survives.
    int close();
    void abandon();  // drops what was written
    bool isOpen() const;

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;  // replacement being written (not in append mode)
    std::string buffer_;          // bytes not yet handed to the file
    int fd_ = -1;
    int error_ = 0;               // first write failure, reported by close()
    long long appendStart_ = 0;   // size of the file before appending
    bool append_ = false;
    bool open_ = false;
    void flush();
};

}  // namespace zelt
