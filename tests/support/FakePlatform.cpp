/*
 * Simulates the platform under the station code, so that tests control input, time and files. A
 * test queues keys or schedules arrivals beforehand; when the code under test waits through
 * FakePump::pump, the manual clock jumps ahead, a due arrival runs and the ports are refilled,
 * without real waiting. FakePlatform ties these parts together over a temporary or given
 * directory, and FakeStation builds a station on it.
 */
#include "support/FakePlatform.h"

#include "platform/DosKeys.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zelt::test {

std::string FakeKeyboard::readKey() {
    // An empty string means that no key is waiting; the call does not block.
    if (keys.empty()) return {};
    std::string k = keys.front();
    keys.pop_front();
    return k;
}

void FakeKeyboard::type(const std::string& text) {
    for (char c : text) keys.push_back(std::string(1, c));
}

void FakeKeyboard::extended(int scan) { keys.push_back(doskey::extended(scan)); }

MouseState FakeMouse::poll() {
    MouseState s = state;
    // Buttons are released after each poll, so a click is reported once.
    state.left = false;
    state.right = false;
    return s;
}

namespace {
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[(month - 1) % 12];
}
}  // namespace

ManualClock::ManualClock() { set(2026, 12, 22, 12, 0, 0); }

// Values are taken as given, without carry. A second of 30.25 is split into 30 and a fraction of
// 0.25.
void ManualClock::set(int year, int month, int day, int hour, int minute, double second) {
    reading_.year = year;
    reading_.month = month;
    reading_.day = day;
    reading_.hour = hour;
    reading_.minute = minute;
    reading_.second = static_cast<int>(second);
    fraction_ = second - std::floor(second);
    reading_.secondsSinceMidnight = hour * 3600.0 + minute * 60.0 + second;
}

void ManualClock::advance(double seconds) {
    double t = reading_.secondsSinceMidnight + seconds;
    // 20 seconds after 23:59:50 makes 86410, which becomes 10 seconds on the next day.
    while (t >= 86400) {
        t -= 86400;
        if (++reading_.day > daysInMonth(reading_.year, reading_.month)) {
            reading_.day = 1;
            if (++reading_.month > 12) { reading_.month = 1; ++reading_.year; }
        }
    }
    while (t < 0) {
        t += 86400;
        if (--reading_.day < 1) {
            // The month steps back before its length is looked up, so the day before 1 March is
            // the last of February.
            if (--reading_.month < 1) { reading_.month = 12; --reading_.year; }
            reading_.day = daysInMonth(reading_.year, reading_.month);
        }
    }
    reading_.secondsSinceMidnight = t;
    int whole = static_cast<int>(std::floor(t));
    reading_.hour = whole / 3600;
    reading_.minute = (whole / 60) % 60;
    reading_.second = whole % 60;
    fraction_ = t - whole;
}

void FakePump::pump(double maxWaitSeconds) {
    ++pumps;
    ports_.fillAll();
    // At least stepSeconds is used, even when the caller passes 0.
    double wait = maxWaitSeconds > stepSeconds ? maxWaitSeconds : stepSeconds;
    if (!arrivals_.empty() && arrivals_.front().at - pumped_ <= wait) {
        Arrival next = std::move(arrivals_.front());
        // The arrival leaves the queue before it runs, because its callback may schedule another.
        // One arrival runs per call, and the wait ends at its due time.
        arrivals_.erase(arrivals_.begin());
        wait = std::max(0.0, next.at - pumped_);
        clock_.advance(wait);
        pumped_ += wait;
        next.arrive();
        ports_.fillAll();
        return;
    }
    clock_.advance(wait);
    pumped_ += wait;
}

void FakePump::arriveAfter(double seconds, std::function<void()> arrival) {
    // Due times count pumped time, so advancing the clock directly brings no arrival closer. Equal
    // times keep their scheduling order.
    Arrival a{pumped_ + seconds, std::move(arrival)};
    auto later = std::upper_bound(arrivals_.begin(), arrivals_.end(), a.at,
                                  [](double at, const Arrival& x) { return at < x.at; });
    arrivals_.insert(later, std::move(a));
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("zelt-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a leftover directory of the same name is cleared first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& content) const {
    std::filesystem::path p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

FakePlatform::FakePlatform() : FakePlatform(std::filesystem::path{}) {}

// dir must be declared before files and printer, since members are initialised in declaration
// order and both may use its path.
FakePlatform::FakePlatform(const std::filesystem::path& stationDir)
    : files(stationDir.empty() ? dir.path() : stationDir),
      printer(stationDir.empty() ? dir.path() : stationDir),
      pump(clock, ports),
      platform{display, keyboard, mouse, clock, speaker, ports, files, printer, pump} {}

FakeStation::FakeStation() : st(fake.platform) {
    fake.display.setMode(9);
    fake.display.setPages(0, 0);
}

}  // namespace zelt::test
