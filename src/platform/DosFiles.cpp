#include "platform/DosFiles.h"
#include "platform/DosErrors.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelt {

namespace fs = std::filesystem;

namespace {


constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kFlushSize = 64 * 1024;

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

std::string upperString(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upperAscii(c);
    return out;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The path without blanks around it and without its drive prefix ("C:").
std::string_view stripDrive(std::string_view dos) {
    dos = trimBlanks(dos);
    if (dos.size() >= 2 && dos[1] == ':' &&
        ((dos[0] >= 'A' && dos[0] <= 'Z') || (dos[0] >= 'a' && dos[0] <= 'z')))
        dos.remove_prefix(2);
    return dos;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The components below the station root: "\" and "/" separate, "." is dropped,
// ".." goes up but never above the root, trailing dots ("NAME.") are dropped
// as DOS does.
std::vector<std::string> components(std::string_view dos) {
    dos = stripDrive(dos);
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i <= dos.size()) {
        std::size_t j = i;
        while (j < dos.size() && !isSeparator(dos[j])) ++j;
        std::string_view part = trimBlanks(dos.substr(i, j - i));
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            while (!part.empty() && part.back() == '.') part.remove_suffix(1);
            if (!part.empty()) parts.emplace_back(part);
        }
        i = j + 1;
    }
    return parts;
}

// 0, or 64 for a name DOS would refuse: empty, control characters, characters
// that no DOS name holds, a colon past the drive, wildcards (unless allowed in
// the last component), or no file name at the end.
int checkName(std::string_view dos, bool wildcardsInLast = false) {
    std::string_view body = stripDrive(dos);
    if (body.empty() || isSeparator(body.back())) return doserr::kBadFileName;
    std::size_t lastSep = body.find_last_of("\\/");
    std::size_t lastStart = lastSep == std::string_view::npos ? 0 : lastSep + 1;
    for (std::size_t i = 0; i < body.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(body[i]);
        if (c < 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '|' || c == ':') return doserr::kBadFileName;
        if ((c == '*' || c == '?') && !(wildcardsInLast && i >= lastStart)) return doserr::kBadFileName;
    }
    std::string_view last = trimBlanks(body.substr(lastStart));
    if (last.empty() || last == "." || last == "..") return doserr::kBadFileName;
    return 0;
}

// The stored name in dir that matches name without regard to case (the exact
// spelling first, then the first in sorted order), or empty.
std::string findNoCase(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(dir / name, ec))) return name;
    std::string best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string stored = it->path().filename().string();
        if (equalNoCase(stored, name) && (best.empty() || stored < best)) best = stored;
    }
    return best;
}

void splitExtension(std::string_view name, std::string_view& base, std::string_view& ext, bool& hasDot) {
    std::size_t dot = name.rfind('.');
    hasDot = dot != std::string_view::npos && dot > 0;
    if (!hasDot) {
        base = name;
        ext = {};
    } else {
        base = name.substr(0, dot);
        ext = name.substr(dot + 1);
    }
}

// Wildcards within one part (base or extension): "*" any run, "?" one
// character, or nothing at the end of the part, as on DOS.
bool globPart(std::string_view p, std::string_view n) {
    std::size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == '?' || upperAscii(p[pi]) == upperAscii(n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && (p[pi] == '*' || p[pi] == '?')) ++pi;
    return pi == p.size();
}

int errnoToFileError(int e) { return (e == ENOSPC || e == EDQUOT || e == EFBIG) ? doserr::kDiskFull : doserr::kDeviceIo; }

bool writeAll(int fd, std::string_view bytes, int& err) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errnoToFileError(errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Cuts an appended file back to its old size. Nothing more can be done when
// that fails too; the caller reports the original failure.
void truncateTo(int fd, long long size) {
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) return;
}

}  // namespace

// ---------------------------------------------------------------------------

DosFiles::DosFiles(fs::path root) : root_(std::move(root)) {}

const fs::path& DosFiles::root() const { return root_; }

fs::path DosFiles::resolve(std::string_view dosPath) const {
    fs::path p = root_;
    bool matching = true;
    for (const std::string& part : components(dosPath)) {
        if (matching) {
            std::string stored = findNoCase(p, part);
            if (!stored.empty()) {
                p /= stored;
                continue;
            }
            matching = false;
        }
        p /= part;
    }
    return p;
}

bool DosFiles::exists(std::string_view dosPath) const {
    std::error_code ec;
    return fs::exists(resolve(dosPath), ec);
}

bool DosFiles::isDirectory(std::string_view dosPath) const {
    std::error_code ec;
    return fs::is_directory(resolve(dosPath), ec);
}

std::vector<std::string> DosFiles::list(std::string_view dosPattern) const {
    std::string_view body = stripDrive(dosPattern);
    std::size_t sep = body.find_last_of("\\/");
    std::string_view dirPart = sep == std::string_view::npos ? std::string_view{} : body.substr(0, sep);
    std::string pattern(trimBlanks(sep == std::string_view::npos ? body : body.substr(sep + 1)));
    if (pattern.empty()) pattern = "*.*";

    std::vector<std::string> names;
    fs::path dir = resolve(dirPart);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;  // no DOS name starts with a dot
        std::error_code sec;
        if (!fs::is_regular_file(it->status(sec))) continue;
        if (dosWildcardMatch(pattern, name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string ua = upperString(a), ub = upperString(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

int DosFiles::remove(std::string_view dosPath) {
    if (checkName(dosPath) != 0) return doserr::kBadFileName;
    fs::path p = resolve(dosPath);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(p, ec)) && !fs::is_symlink(fs::symlink_status(p, ec)))
        return doserr::kFileNotFound;
    return fs::remove(p, ec) ? 0 : doserr::kFileNotFound;
}

bool dosWildcardMatch(std::string_view pattern, std::string_view name) {
    pattern = trimBlanks(pattern);
    if (pattern == "*") return true;
    std::string_view pBase, pExt, nBase, nExt;
    bool pDot = false, nDot = false;
    splitExtension(pattern, pBase, pExt, pDot);
    splitExtension(name, nBase, nExt, nDot);
    return globPart(pBase, nBase) && globPart(pExt, nExt);
}

// ---------------------------------------------------------------------------

int InFile::open(const DosFiles& files, std::string_view dosPath, CtrlZ ctrlZ) {
    close();
    if (checkName(dosPath) != 0) return doserr::kBadFileName;
    fs::path p = files.resolve(dosPath);
    std::error_code ec;
    if (!fs::is_directory(p.parent_path(), ec)) return doserr::kPathNotFound;
    if (!fs::exists(p, ec) || fs::is_directory(p, ec)) return doserr::kFileNotFound;
    std::ifstream in(p, std::ios::binary);
    if (!in) return doserr::kFileNotFound;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return doserr::kDeviceIo;
    data_ = ss.str();
    if (ctrlZ == CtrlZ::Ends) {
        std::size_t z = data_.find(kCtrlZ);
        if (z != std::string::npos) data_.resize(z);
    } else {
        while (!data_.empty() && data_.back() == kCtrlZ) data_.pop_back();
    }
    pos_ = 0;
    open_ = true;
    return 0;
}

void InFile::close() {
    data_.clear();
    pos_ = 0;
    open_ = false;
}

bool InFile::isOpen() const { return open_; }

bool InFile::eof() const { return !open_ || pos_ >= data_.size(); }

void InFile::skipLineEnd() {
    if (pos_ < data_.size() && data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    } else if (pos_ < data_.size() && data_[pos_] == '\n') {
        ++pos_;
    }
}

std::string InFile::readLine(int& error) {
    if (!open_) {
        error = doserr::kBadFileNumber;
        return {};
    }
    if (pos_ >= data_.size()) {
        error = doserr::kInputPastEnd;
        return {};
    }
    error = 0;
    std::size_t end = data_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) end = data_.size();
    std::string line = data_.substr(pos_, end - pos_);
    pos_ = end;
    skipLineEnd();
    return line;
}

std::string InFile::readItem(int& error) {
    if (!open_) {
        error = doserr::kBadFileNumber;
        return {};
    }
    if (pos_ >= data_.size()) {
        error = doserr::kInputPastEnd;
        return {};
    }
    error = 0;
    // Blanks before an item are skipped; an item never reaches past its line.
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
    std::string item;
    if (pos_ < data_.size() && data_[pos_] == '"') {
        ++pos_;
        std::size_t close = data_.find_first_of("\"\r\n", pos_);
        if (close == std::string::npos) close = data_.size();
        item = data_.substr(pos_, close - pos_);
        pos_ = close;
        if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
        // Anything between the closing quote and the next comma is dropped.
        std::size_t next = data_.find_first_of(",\r\n", pos_);
        pos_ = next == std::string::npos ? data_.size() : next;
    } else {
        std::size_t end = data_.find_first_of(",\r\n", pos_);
        if (end == std::string::npos) end = data_.size();
        item = std::string(trimBlanks(std::string_view(data_).substr(pos_, end - pos_)));
        pos_ = end;
    }
    if (pos_ < data_.size() && data_[pos_] == ',')
        ++pos_;
    else
        skipLineEnd();
    return item;
}

int InFile::lineNumber() const {
    int line = 1;
    const std::size_t end = std::min(pos_, data_.size());
    for (std::size_t i = 0; i < end; ++i) {
        // CR LF, a lone CR and a lone LF each end one line.
        if (data_[i] == '\n' || (data_[i] == '\r' && (i + 1 >= data_.size() || data_[i + 1] != '\n')))
            ++line;
    }
    return line;
}

std::string InFile::readBytes(std::size_t n) {
    if (!open_ || pos_ >= data_.size()) return {};
    std::size_t take = std::min(n, data_.size() - pos_);
    std::string out = data_.substr(pos_, take);
    pos_ += take;
    return out;
}

// ---------------------------------------------------------------------------

OutFile::~OutFile() {
    if (!open_) return;
    if (append_)
        close();  // what was appended stays
    else
        abandon();  // an unfinished replacement never replaces the old file
}

int OutFile::open(const DosFiles& files, std::string_view dosPath, bool append) {
    if (open_) close();
    if (checkName(dosPath) != 0) return doserr::kBadFileName;
    fs::path target = files.resolve(dosPath);
    std::error_code ec;
    if (!fs::is_directory(target.parent_path(), ec)) return doserr::kPathNotFound;
    if (fs::is_directory(target, ec)) return doserr::kBadFileName;

    error_ = 0;
    buffer_.clear();
    append_ = append;
    target_ = target;
    if (append) {
        fd_ = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd_ < 0) return errnoToFileError(errno);
        struct stat st {};
        appendStart_ = ::fstat(fd_, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
        temp_.clear();
    } else {
        std::string templ = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
        std::vector<char> name(templ.begin(), templ.end());
        name.push_back('\0');
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) return errnoToFileError(errno);
        temp_ = name.data();
        struct stat st {};
        mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
        ::fchmod(fd_, mode);
    }
    open_ = true;
    return 0;
}

void OutFile::flush() {
    if (fd_ < 0 || buffer_.empty()) return;
    if (error_ == 0) {
        int err = 0;
        if (!writeAll(fd_, buffer_, err)) error_ = err;
    }
    buffer_.clear();
}

void OutFile::write(std::string_view text) {
    if (!open_) return;
    buffer_.append(text);
    // Appended lines (logs) reach the file at once; a replacement is buffered.
    if (append_ || buffer_.size() >= kFlushSize) flush();
}

void OutFile::writeLine(std::string_view text) {
    if (!open_) return;
    buffer_.append(text);
    buffer_.append("\r\n");
    if (append_ || buffer_.size() >= kFlushSize) flush();
}

int OutFile::close() {
    if (!open_) return 0;
    flush();
    int err = error_;
    if (err == 0 && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) err = errnoToFileError(errno);
    if (err != 0 && append_) truncateTo(fd_, appendStart_);  // as it was before this append
    if (::close(fd_) != 0 && err == 0) err = errnoToFileError(errno);
    fd_ = -1;
    if (!append_) {
        std::error_code ec;
        if (err == 0) {
            fs::rename(temp_, target_, ec);
            if (ec) err = doserr::kDeviceIo;
        }
        if (err != 0) {
            fs::remove(temp_, ec);
        } else {
            int dirFd = ::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dirFd >= 0) {
                ::fsync(dirFd);
                ::close(dirFd);
            }
        }
    }
    open_ = false;
    buffer_.clear();
    error_ = 0;
    return err;
}

void OutFile::abandon() {
    if (!open_) return;
    buffer_.clear();
    if (append_) truncateTo(fd_, appendStart_);
    ::close(fd_);
    fd_ = -1;
    if (!append_) {
        std::error_code ec;
        fs::remove(temp_, ec);
    }
    open_ = false;
    error_ = 0;
}

bool OutFile::isOpen() const { return open_; }

}  // namespace zelt
