// A station for the dispatcher and menu tests: the fake platform with a
// keyboard that notes every one-key question shown while it is asked for a
// key, the map fixtures in the station directory and the map list loaded.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Station.h"
#include "exec/Dispatch.h"
#include "maps/MapList.h"
#include "platform/Display.h"
#include "platform/DosKeys.h"
#include "support/FakePlatform.h"

namespace zelt::test {

// Keys typed in advance; each time a key is read the bottom row (where the
// one-key questions stand) is noted when it changed.
class PromptKeyboard : public Keyboard {
public:
    explicit PromptKeyboard(Display& d) : display_(d) {}
    std::deque<std::string> keys;
    std::vector<std::string> prompts;
    int rows = 25;

    std::string readKey() override {
        std::string row = display_.textRow(display_.activePage(), rows);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        if (!row.empty() && (prompts.empty() || prompts.back() != row)) prompts.push_back(row);
        if (keys.empty()) return {};
        std::string k = keys.front();
        keys.pop_front();
        return k;
    }
    void type(const std::string& text) {
        for (char c : text) keys.push_back(std::string(1, c));
    }
    void extended(int scan) { keys.push_back(doskey::extended(scan)); }
    // The last question shown, or empty.
    std::string lastPrompt() const { return prompts.empty() ? std::string() : prompts.back(); }

private:
    Display& display_;
};

struct DispatchStation {
    DispatchStation()
        : keyboard(fake.display),
          platform{fake.display, keyboard,     fake.mouse,   fake.clock, fake.speaker,
                   fake.ports,   fake.files,   fake.printer, fake.pump},
          st(platform) {
        fake.display.setMode(9);
        fake.display.setPages(0, 0);
        std::filesystem::copy(std::filesystem::path(ZELT_SOURCE_DIR) / "tests/fixtures/maps",
                              fake.dir.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        Display& d = fake.display;
        d.circle(4, 3, 4, 14);
        st.exec.markerImage = d.get(0, 0, 8, 6);
        d.clear();
        st.settings.mapListName = "MAPLIST.TST";
        loadMapList(st);
        st.settings.centreLat = 39;
        st.settings.centreLon = 77;
        st.settings.range = 64;
        st.exec.homeView = {39, 77, 64};
    }
    std::string row(int r) { return fake.display.textRow(fake.display.activePage(), r); }
    // Dispatches key with the answers typed ahead; returns the last question shown.
    std::string press(std::string key, const std::string& typed = "") {
        keyboard.type(typed);
        st.exec.lastKey = key;
        dispatchKey(st, key);
        return keyboard.lastPrompt();
    }

    FakePlatform fake;
    PromptKeyboard keyboard;
    Platform platform;
    Station st;
};

}  // namespace zelt::test
