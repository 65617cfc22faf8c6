// The quit command: ESC ends at once, "Q" and "X" restore the TNC and save
// the backup, a backup that cannot be written keeps the station running.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Record.h"
#include "core/Station.h"
#include "exec/Dispatch.h"
#include "exec/DispatchFixture.h"
#include "exec/ErrorTrap.h"

namespace zelt {
namespace {

using test::DispatchStation;

bool screenHas(DispatchStation& f, const std::string& text) {
    for (int r = 1; r <= 25; ++r)
        if (f.row(r).find(text) != std::string::npos) return true;
    return false;
}

void quit(DispatchStation& f, const std::string& typed) {
    f.keyboard.type(typed);
    std::string key = "Q";
    dispatchKey(f.st, key);
}

TEST(QuitCommand, EscapeEndsAtOnceWithNothingSavedOrRestored) {
    DispatchStation f;
    f.fake.dir.write("BAKS/.keep", "");
    f.fake.dir.write("SYSTEM/RESTORE.TNC", "BEACON EVERY 0\r\n");
    EXPECT_THROW(quit(f, "\x1b"), EndProgram);
    EXPECT_FALSE(std::filesystem::exists(f.fake.dir.path() / "BAKS/BACKUP.BK"));
    EXPECT_FALSE(screenHas(f, "RESTORE.TNC to restore")) << "the TNC is left as it is";
}

TEST(QuitCommand, AnyOtherKeyResumes) {
    DispatchStation f;
    EXPECT_NO_THROW(quit(f, "R"));
    EXPECT_NO_THROW(quit(f, "\r"));
}

TEST(QuitCommand, ExitSavesWithoutAskingAndQuitAsksTheName) {
    {
        DispatchStation f;
        f.fake.dir.write("BAKS/.keep", "");
        f.fake.dir.write("SYSTEM/RESTORE.TNC", "BEACON EVERY 0\r\n");
        EXPECT_THROW(quit(f, "X"), EndProgram);
        EXPECT_TRUE(std::filesystem::exists(f.fake.dir.path() / "BAKS/BACKUP.BK"));
        EXPECT_FALSE(screenHas(f, "not found!..."));
    }
    {
        DispatchStation f;
        f.fake.dir.write("BAKS/.keep", "");
        f.fake.dir.write("SYSTEM/RESTORE.TNC", "BEACON EVERY 0\r\n");
        // "Q" asks for the silence period of the beacon and the backup name.
        EXPECT_THROW(quit(f, "Q\rMYSAVE\r"), EndProgram);
        EXPECT_TRUE(std::filesystem::exists(f.fake.dir.path() / "BAKS/MYSAVE.BK"));
    }
}

TEST(QuitCommand, MissingRestoreFileStillQuitsAfterItsNote) {
    DispatchStation f;
    f.fake.dir.write("BAKS/.keep", "");
    EXPECT_THROW(quit(f, "X"), EndProgram);
    EXPECT_EQ(cols(f.row(21), 2, 35), "File SYSTEM\\RESTORE.TNC not found!");
    EXPECT_TRUE(std::filesystem::exists(f.fake.dir.path() / "BAKS/BACKUP.BK"));
}

TEST(QuitCommand, UnsavableBackupKeepsTheStationRunning) {
    DispatchStation f;
    f.fake.dir.write("SYSTEM/RESTORE.TNC", "BEACON EVERY 0\r\n");
    // No BAKS folder: the backup cannot be written.
    EXPECT_NO_THROW(quit(f, "X"));
    EXPECT_TRUE(screenHas(f, "BACKUP NOT SAVED!"));
    EXPECT_EQ(f.st.exec.currentPage, "MAP");
}

}  // namespace
}  // namespace zelt
