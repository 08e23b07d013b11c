// Data folder resolution from the environment, writability, atomic file
// replacement and listing.
#include "store/data_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using store_test::ReadFile;
using store_test::TempFolder;
using store_test::WriteFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Sets or unsets an environment variable for one test and restores it after.
class ScopedEnv {
  public:
    // The old value is copied into a string because the pointer from getenv may go stale once the
    // variable is changed. An empty old_ means the variable was not set. The name is kept as a
    // bare pointer, so pass a literal or something that outlives this object.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        Set(value);
    }
    // Puts back the old value, or unsets the variable again if it had none, so tests in the same
    // process don't affect each other.
    ~ScopedEnv() { Set(old_); }

  private:
    // Set-but-empty and unset are different states: an empty string still calls setenv, and
    // nullopt calls unsetenv. The "xdg empty" case needs that difference.
    void Set(const std::optional<std::string>& v) {
        if (v)
            setenv(name_, v->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"xdg set", "/xdg/data", "/xdg/data/stormsuit"},
        {"xdg unset", std::nullopt, "/home/ada/.local/share/stormsuit"},
        {"xdg empty", "", "/home/ada/.local/share/stormsuit"},
        {"xdg relative is ignored", "rel/data", "/home/ada/.local/share/stormsuit"},
    };
    ScopedEnv home("HOME", "/home/ada");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scoped to one pass of the loop, so each case starts from the variable's original state
        // while HOME stays fixed for the whole test.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(eng::DefaultDataFolder(), fs::path(c.expected));
    }
}

TEST(DataFolderTest, WithoutHomeUsesTheAccountsHome) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    // The expected folder is read from the account database, so the test holds for whichever user
    // runs it.
    const passwd* pw = getpwuid(getuid());
    ASSERT_TRUE(pw);
    EXPECT_EQ(eng::DefaultDataFolder(), fs::path(pw->pw_dir) / ".local/share/stormsuit");
}

TEST(DataFolderTest, EnsureWritableCreatesNestedFoldersOrExplains) {
    TempFolder tmp;
    const fs::path nested = tmp.path() / "a" / "b";
    std::string error;
    EXPECT_TRUE(eng::EnsureWritable(nested, &error)) << error;
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(eng::ListFiles(nested).empty());  // the probe file is gone

    WriteFile(tmp.path() / "file", "x");
    // Both paths are blocked by a regular file: one is the file itself, the other would need a
    // folder beneath it. Unlike a permission bit, this stops root too.
    for (const fs::path& bad : {tmp.path() / "file", tmp.path() / "file" / "sub"}) {
        SCOPED_TRACE(bad);
        // Cleared so that a message from the previous path can't satisfy the check.
        error.clear();
        EXPECT_FALSE(eng::EnsureWritable(bad, &error));
        EXPECT_THAT(error, HasSubstr(bad.string()));
    }
}

TEST(DataFolderTest, WriteFileAtomicallyReplacesWholeFile) {
    TempFolder tmp;
    const fs::path path = tmp.path() / "quest.json";
    std::string error;
    ASSERT_TRUE(eng::WriteFileAtomically(path, "old and longer contents", &error)) << error;
    std::string binary(1 << 20, '\0');
    // The pattern runs through the values 0 to 250, zero bytes and newlines included, so text
    // handling or stopping at a NUL would show. Its period of 251 does not line up with
    // power-of-two blocks, so a swapped or repeated block would show as well.
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = char(i * 31 % 251);
    ASSERT_TRUE(eng::WriteFileAtomically(path, binary, &error)) << error;
    EXPECT_EQ(ReadFile(path), binary);
    EXPECT_THAT(eng::ListFiles(tmp.path()), ElementsAre(path));  // no temp file left
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Rename keeps the temp file's mode. One made private, as mkstemp does with 0600, would leave
    // the final file unreadable to others.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(DataFolderTest, WriteFileAtomicallyFailsCleanly) {
    TempFolder tmp;
    fs::create_directory(tmp.path() / "taken");
    // The first target has no parent folder to write in. The second is a directory, which a file
    // cannot replace by rename.
    const fs::path cases[] = {tmp.path() / "missing" / "f.json", tmp.path() / "taken"};
    for (const fs::path& target : cases) {
        SCOPED_TRACE(target);
        std::string error;
        EXPECT_FALSE(eng::WriteFileAtomically(target, "data", &error));
        EXPECT_THAT(error, HasSubstr(target.string()));
    }
    // Listing skips directories, so "taken" doesn't count here and is checked separately below.
    EXPECT_TRUE(eng::ListFiles(tmp.path()).empty());  // no temp file left behind
    EXPECT_TRUE(fs::is_directory(tmp.path() / "taken"));
}

TEST(DataFolderTest, ListFilesGivesRegularFilesSorted) {
    TempFolder tmp;
    // Written in reverse order so that sorting shows. The directory has a name that looks like a
    // file's, and the link leads to a directory, so the listing has to go by file type and not by
    // name.
    WriteFile(tmp.path() / "b.json", "");
    WriteFile(tmp.path() / "a.json", "");
    fs::create_directory(tmp.path() / "c.json");
    fs::create_directory_symlink(tmp.path() / "c.json", tmp.path() / "d-link");
    EXPECT_THAT(eng::ListFiles(tmp.path()),
                ElementsAre(tmp.path() / "a.json", tmp.path() / "b.json"));
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(eng::ListFiles(tmp.path() / "nope").empty());
}

}  // namespace
