// A process killed with SIGKILL while it saves leaves a store that opens and
// holds exactly the values of its last completed flush.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "store/data_folder.h"
#include "store/store.h"
#include "test_support.h"

namespace {

using eng::KeyValueStore;
namespace fs = std::filesystem;

constexpr int kKeys = 200;

std::string Label(int gen) {
    return std::string(300, char('a' + gen % 26)) + std::to_string(gen);
}

// Child process: saves generation after generation forever; every key of one
// flush carries the same generation. Announces `announceGen` once it is saved.
[[noreturn]] void WriteGenerations(const fs::path& folder, int firstGen, int announceGen,
                                   const fs::path& marker) {
    eng::Log log;
    log.setEcho(false);
    std::string error;
    auto store = KeyValueStore::Open(folder, log, &error);
    if (!store) _exit(3);
    for (int gen = firstGen;; ++gen) {
        for (int k = 0; k < kKeys; ++k) store->SetInt("k" + std::to_string(k), gen);
        store->SetString("label", Label(gen));
        if (gen % 2)
            store->SetFloat("odd", static_cast<float>(gen));
        else
            store->DeleteKey("odd");
        store->SetInt("gen", gen);
        if (!store->Flush()) _exit(4);
        if (gen == announceGen) store_test::WriteFile(marker, "saved");
    }
}

// Process coordination only: waits for the child's marker, 1 ms per poll.
bool WaitForMarker(pid_t child, const fs::path& marker) {
    const timespec oneMs{0, 1'000'000};
    for (int polls = 0; polls < 60'000; ++polls) {
        if (fs::exists(marker)) return true;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return false;  // died by itself
        nanosleep(&oneMs, nullptr);
    }
    return false;
}

TEST(StoreCrashTest, KilledWriterLeavesLastCompletedFlush) {
    store_test::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path data = folder.path() / "data";
    int nextGen = 0;
    // Several kills at different points of the child's run, on the same file.
    for (int announceAfter : {0, 2, 9, 30}) {
        SCOPED_TRACE(announceAfter);
        const fs::path marker = folder.path() / "marker";
        fs::remove(marker);
        const int announceGen = nextGen + announceAfter;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteGenerations(data, nextGen, announceGen, marker);

        const bool announced = WaitForMarker(child, marker);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(announced) << "writer exited early, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        eng::Log log;
        log.setEcho(false);
        log.setCapture(true);
        std::string error;
        auto store = KeyValueStore::Open(data, log, &error);
        ASSERT_TRUE(store) << error;
        EXPECT_TRUE(log.captured().empty()) << log.captured().front().text;

        const int gen = store->GetInt("gen", -1);
        EXPECT_GE(gen, announceGen);  // the announced flush had completed
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store->GetInt("k" + std::to_string(k)), gen);
        EXPECT_EQ(store->GetString("label"), Label(gen));
        EXPECT_EQ(store->HasKey("odd"), gen % 2 == 1);
        if (gen % 2) {
            EXPECT_EQ(store->GetFloat("odd"), static_cast<float>(gen));
        }
        store.reset();

        store_test::RawDb raw(data / "store.db");
        EXPECT_EQ(raw.QuickCheck(), "ok");
        nextGen = gen + 1;
    }
}

}  // namespace
