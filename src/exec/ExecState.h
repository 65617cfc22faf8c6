// State of the executive: screen geometry, the current page, keys, prompts,
// time stamps, the station identity taken from the own entry, the main-loop
// input state and the switches that the menus flip.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/Settings.h"
#include "platform/Display.h"

namespace zelt {

// Pixel and text positions of the fixed screen areas, recomputed by
// setTextRows whenever the row count or the row height changes.
struct ScreenGeometry {
    struct Frame {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };

    ScreenGeometry() { set(25, 14); }

    // The areas for the row count and row height.
    void set(int rowCount, double rowHeight) {
        rows = rowCount;
        h = rowHeight;
        mapFrameBottom = h * (rows - 1);
        promptRow = rows - 2;
        statusRow2 = rows - 1;
        bottomRow = rows;
        top = {85, 0, 434, h};
        topRight = {436, 0, 639, h};
        row2 = {424, h, 639, 2 * h};
        prompt = {0, h * (rows - 3) - 1, 639, h * (rows - 2)};
        status2 = {0, h * (rows - 2), 639, h * (rows - 1) - 1};
        bottom = {0, h * (rows - 1), 639, h * rows - 1};
    }

    int rows = 25;     // text rows in use
    double h = 14;     // text row height in pixels
    double mapFrameBottom = 0;    // h(rows - 1): the map frame ends here
    int promptRow = 0;            // rows - 2: prompt line and first status row
    int statusRow2 = 0;           // rows - 1
    int bottomRow = 0;            // rows
    // Frames (x1, y1)-(x2, y2) of the message fields.
    Frame top, topRight, row2, prompt, status2, bottom;
};

// The names of the pages the station shows (ExecState::currentPage).
namespace page {
inline constexpr std::string_view kMap = "MAP";
inline constexpr std::string_view kAll = "ALL";           // the ALL page of received lines
inline constexpr std::string_view kBulletins = "BLTNS";
inline constexpr std::string_view kDigiPaths = "DIGI";     // the saved digipeater paths
inline constexpr std::string_view kDozing = "DOZ";
inline constexpr std::string_view kDxMessages = "DXmsgs";  // the ALL page in DX-cluster mode
inline constexpr std::string_view kHelp = "HELP";
inline constexpr std::string_view kHelpNew = "HELPNEW";
inline constexpr std::string_view kLatest = "LSL";         // the latest packet of each station
inline constexpr std::string_view kHeard = "LSH";          // the packets heard per hour
inline constexpr std::string_view kDigisUsed = "LSD";      // the digipeaters used (raw headers)
inline constexpr std::string_view kListPrefix = "LS";      // every list page of the L-list
inline constexpr std::string_view kMessages = "MSGS";
inline constexpr std::string_view kNone = "none";          // after the satellite display
inline constexpr std::string_view kMail = "MAIL";
inline constexpr std::string_view kOther = "OTHR";         // any other text page
inline constexpr std::string_view kPositions = "POSITS";
inline constexpr std::string_view kPositionsJust = "POSITS-J";  // the JUST listing
inline constexpr std::string_view kSatellites = "SATS";
inline constexpr std::string_view kTelemetry = "TLM";
inline constexpr std::string_view kPaths = "VIA";          // the digipeater path page
inline constexpr std::string_view kView = "VIEW";
}  // namespace page

// Switches of the command menus that are not CFIG settings; they start as the
// start-up defaults.
struct ExecSwitches {
    bool netcon = false;           // Ctrl-N cycle mode
    bool qrt = false;              // F6
    bool cwEnabled = false;        // CONTROLS, Cw, Enable: the CW announcement mode
    bool uplinks = true;           // object transmission on
    bool directOnly = false;       // FILTERS Direct
    bool fixedFilter = true;       // FILTERS !Fixed
    bool positionFilter = false;   // FILTERS PosFltr: off 80-yard filter, on 30-ft filter
    bool fading = false;           // FILTERS Fade-gray
    bool specialMode = false;      // MODES Special
    bool meteorScatter = false;    // FORMATS Mscatter
    bool gridFormat = false;       // FORMATS Grid-in-to
    bool gpsInputOff = false;      // SETUP, GPS, Off/On-GPS: the GPS input switched off
    bool gameMode = false;         // SETUP, Other, Game
    int gameOwnMoves = 0;
    int gameOtherMoves = 0;
};

// The demonstration script. Its file stays open for the whole run on file
// channel 7 (FilesState).
struct DemoScriptState {
    double pacing = 3;             // minimum seconds between two steps
    double lastStepTime = 0;
    bool paused = false;
    std::string answer;            // what remains of the current step's answer text
};

struct ExecState {
    // Identity of this build and of the configuration in use.
    std::string buildTag = "DM2";
    std::string configExt = "ZEL";
    std::string cfigFileName = "\\CFIGdemo.ZEL";

    // Pages and screen.
    std::string currentPage{page::kOther};
    int graphicsMode = 9;          // 9, 8 or 2
    double yCentre = 175;
    double yAspect = 1;
    int rowHeight = 14;            // text row height h (pixels)
    int textRows = 25;             // rows in use (25 or 43)
    bool secondPageAvailable = true;
    int visiblePage = 0;
    bool mousePresent = false;
    bool dozing = false;
    ScreenGeometry geo;
    int textFg = 15;               // text colours of the pages
    int textBg = 0;

    // Time stamps made by makeTimeStamps.
    std::string localStamp = "000000 ";   // "ddhhmm "
    std::string utcStamp = "000000z";     // "ddhhmmz"

    // The own station, from the own entry.
    std::string ownCall = "NOCALL   ";    // 9 characters
    float ownLat = 0;
    float ownLon = 0;                     // degrees, west positive

    // Keys and answers.
    std::string key;               // the current key (A$)
    std::string lastKey;           // the current key upper-cased, kept for the handlers
    char scanChar = 0;             // second character of an extended key
    std::string pendingKey;        // key typed while the map was being drawn
    std::string lastAnswer;        // last answer to the path or hooked-station questions (C$)

    // Station flags.
    bool transmitEnabled = true;
    bool newStation = false;       // set by the first-run set-up
    bool mapViewUnset = false;     // the map list load takes its view
    SavedView homeView;
    int selectedStation = -1;      // the hooked station or object; -1 none
    bool mapUnchanged = false;     // the map kept on page 1 is still current
    ExecSwitches sw;

    // Main loop.
    double transmitMark = 0;       // set by XmtCycle: its run time plus a random fraction
    int lastMouseX = 0;
    int lastMouseY = 0;
    bool zoomBarShown = false;
    bool zoomCursorSaved = false;
    float zoomSavedLat = 0;
    float zoomSavedLon = 0;
    double lastClickRow = 0;       // pixel row of the last click off the map
    double lastMouseKeyTime = -100;
    double bulletinNoticeTime = -100;
    bool newBulletin = false;      // flagged by the bulletin reception
    bool netMinimized = false;     // set by the transmit scheduler

    // The marker image (yellow circle) and the character-name table.
    PixelBlock markerImage;
    std::array<std::string, 37> charNames{};

    DemoScriptState demo;

    // The command dispatcher and its menus.
    bool justSelection = false;    // JUST: the map shows only the filtered entries
    int weatherSearchNext = 0;     // "N": the entry the next weather-station search starts at
    float netconPeriod = 0;        // Ctrl-N: the cycle period asked for
    int dfFixCounter = 0;          // shared by the DF fixes and the Save-pos/Up-pos objects
    std::string nmeaLogName;       // the NMEA log open on channel 4 (GPS MODES, NMEAlog)
};

}  // namespace zelt
