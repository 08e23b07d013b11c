// The quest files in the data folder: the exact text written, what a reader
// accepts and refuses, the inventory's list across a restart, the registry's
// guid checks and the erasing of all save data.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <functional>

#include "core/so_registry.h"
#include "quest_world.h"
#include "resources/resources.h"
#include "support/temp_folder.h"

namespace quest_test {
namespace {

// Type tags as the files store them in $type. The reader uses the tag to decide whether a stored
// counter belongs to the objective at its index, so these must match the text in the exact-file
// test.
constexpr const char* kKillType = "Kestrune.ObjectiveKillIntEntityID, Stormsuit";
constexpr const char* kPickupType = "Kestrune.ObjectivePickup, Stormsuit";

using QuestFiles = QuestWorld;

TEST_F(QuestFiles, AQuestFileIsIndentedWithItsMembersInOrder) {
    // Two kills of the three needed leave the kill objective open at 2, while one crate completes
    // the pickup. So the file shows both values of the objective flag.
    auto q = NewQuest("q-file", {Kill(EEntityID::EnemyTank, 3), Pickup(PickableID::Crate, 1)});
    inventory->AddQuest(q);
    feed().onKill.Invoke(EEntityID::EnemyTank);
    feed().onKill.Invoke(EEntityID::EnemyTank);
    feed().onPickup.Invoke(PickableID::Crate);
    inventory->Save();
    // Compared as raw text, so the two-space indent, the member order and the final newline all
    // count.
    EXPECT_EQ(ReadFile("Quest_q-file"), std::string(R"({
  "isComplete": false,
  "isClaimed": false,
  "objectives": [
    {
      "$type": "Kestrune.ObjectiveKillIntEntityID, Stormsuit",
      "totalKilled": 2,
      "isComplete": false
    },
    {
      "$type": "Kestrune.ObjectivePickup, Stormsuit",
      "_totalPickedUp": 1,
      "isComplete": true
    }
  ],
  "GUID": "q-file"
}
)"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile("QuestInventory")), nlohmann::json({"q-file"}));
}

TEST_F(QuestFiles, AReaderTakesAnyOrderAndMatchesObjectivesByIndex) {
    struct Case {
        const char* name;
        nlohmann::json stored;
        int killed, picked;
        bool killDone, pickDone, claimed;
    } cases[] = {
        {"members in another order",
         {{"objectives",
           {{{"isComplete", false}, {"totalKilled", 2}, {"$type", kKillType}},
            {{"_totalPickedUp", 1}, {"$type", kPickupType}, {"isComplete", false}}}},
          {"GUID", "ignored"},
          {"isClaimed", true},
          {"isComplete", false}},
         2,
         1,
         false,
         false,
         true},
        // A pickup element at the kill objective's place restores only its flag.
        {"kinds swapped",
         {{"objectives",
           {{{"$type", kPickupType}, {"_totalPickedUp", 2}, {"isComplete", true}},
            {{"$type", kKillType}, {"totalKilled", 5}, {"isComplete", false}}}}},
         0,
         0,
         true,
         false,
         false},
        {"no $type: the flag only",
         {{"objectives", {{{"totalKilled", 2}, {"isComplete", true}}}}},
         0,
         7,
         true,
         false,
         false},
        {"more stored than the asset has", nlohmann::json::parse(R"({"objectives": [
             {"$type": "Kestrune.ObjectiveKillIntEntityID, Stormsuit", "totalKilled": 1},
             {"$type": "Kestrune.ObjectivePickup, Stormsuit", "_totalPickedUp": 1},
             {"$type": "Kestrune.ObjectivePickup, Stormsuit", "_totalPickedUp": 9}]})"),
         1, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto kill = Kill(EEntityID::EnemyTank, 3);
        // The 7 survives only where the stored list has no element at index 1, as in the case
        // without $type. In the swapped case an element of the other kind is there, so the counter
        // drops to 0 and only the flag is taken.
        auto pick = Pickup(PickableID::Crate, 4, 7);  // kept when nothing is stored for it
        auto q = NewQuest("q-read", {kill, pick});
        std::string error;
        ASSERT_TRUE(q->LoadValuesFromJson(c.stored.dump(), &error)) << error;
        // In the last case the third element, with its 9, has no objective at index 2 and is
        // ignored: the pickup reads 1 from index 1. The missing isComplete members leave the flags
        // false.
        EXPECT_EQ(kill->totalKilled, c.killed);
        EXPECT_EQ(pick->_totalPickedUp, c.picked);
        EXPECT_EQ(kill->isComplete, c.killDone);
        EXPECT_EQ(pick->isComplete, c.pickDone);
        EXPECT_EQ(q->isClaimed, c.claimed);
    }
}

TEST_F(QuestFiles, AFileThatDoesNotParseIsLoggedKeptAsideAndReadAsMissing) {
    // The texts fail in different ways: no JSON at all, JSON of the wrong shape, a value of the
    // wrong kind, or a $type that names no objective. The last one sets isClaimed before its
    // broken objective, so it also shows that a failed read leaves isClaimed untouched.
    const char* bad[] = {
        "not json at all",
        "[]",
        R"({"isComplete": "yes"})",
        R"({"objectives": {}})",
        R"({"objectives": [3]})",
        R"({"objectives": [{"$type": "Kestrune.Quest, Stormsuit", "isComplete": true}]})",
        R"({"objectives": [{"$type": 5}]})",
        R"({"objectives": [{"$type": "Kestrune.ObjectiveKillIntEntityID, Stormsuit", "totalKilled": "3"}]})",
        R"({"isClaimed": true, "objectives": [{"isComplete": 1}]})",
    };
    int n = 0;
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const std::string guid = "q-bad-" + std::to_string(n++);
        auto kill = Kill(EEntityID::EnemyTank, 3);
        auto q = NewQuest(guid, {kill});
        std::string error;
        EXPECT_FALSE(q->LoadValuesFromJson(text, &error));
        EXPECT_FALSE(q->isClaimed);
        WriteFile("Quest_" + guid, text);
        world().log().clearCaptured();
        inventory->AddQuest(q);
        EXPECT_TRUE(world().log().contains("does not parse")) << error;
        EXPECT_EQ(ReadFile("Quest_" + guid + ".corrupt"), text);
        EXPECT_FALSE(q->isClaimed);
        // A refused file does not stop the quest: it becomes active with its count at 0, as if
        // nothing had been stored.
        EXPECT_TRUE(q->isActive);
        EXPECT_EQ(kill->totalKilled, 0);
    }
}

// Counters in an edited file: read within 0 and the int limit, and a kill at
// the limit keeps the counter there.
TEST_F(QuestFiles, StoredCountersReadWithinZeroAndTheIntLimit) {
    struct Case {
        const char* counter;
        int read;
    };
    // The last three sit at the int limit, one past it, and at the largest unsigned 64-bit number.
    // Cut down to 32 bits, that last one would come out as -1 and the lowest signed 64-bit value
    // as 0, so the limits must be applied before narrowing.
    const Case cases[] = {
        {"7", 7},
        {"-5", 0},
        {"-9223372036854775808", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"18446744073709551615", INT_MAX},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        const std::string guid = "q-counter-" + std::to_string(n++);
        auto kill = Kill(EEntityID::EnemyTank, 3);
        auto pick = Pickup(PickableID::Crate, 2);
        // The counter is spliced in as text so that the file holds exactly these digits, with no
        // conversion on the way.
        WriteFile("Quest_" + guid, std::string(R"({"objectives": [{"$type": ")") + kKillType +
                                       R"(", "totalKilled": )" + c.counter + R"(}, {"$type": ")" +
                                       kPickupType + R"(", "_totalPickedUp": )" + c.counter +
                                       "}]}");
        inventory->AddQuest(NewQuest(guid, {kill, pick}));
        EXPECT_EQ(kill->totalKilled, c.read);
        EXPECT_EQ(pick->_totalPickedUp, c.read);
        feed().onKill.Invoke(EEntityID::EnemyTank);
        // 7 is above the goal of 3 and still goes to 8; -5 reads as 0 and goes to 1. The test too
        // must not add 1 to INT_MAX, as signed overflow is undefined.
        EXPECT_EQ(kill->totalKilled, c.read == INT_MAX ? INT_MAX : c.read + 1);
    }
}

// What someone else put in the data folder under a quest file's name is not
// read: a pipe would block the start, a device would never end.
TEST_F(QuestFiles, QuestFilesThatAreNoRegularFilesAreNotRead) {
    struct Case {
        const char* what;
        // Puts the odd entry at the given path. The return type is void because ASSERT_EQ, used
        // for the pipe, needs a function that returns nothing.
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"too large",
         [](const std::filesystem::path& p) {
             // The spaces alone fill the limit and the brackets go two bytes over. The content is
             // a valid empty array, so only its size can be the reason to refuse it.
             std::ofstream(p) << "[" << std::string(QuestInventory::kMaxFileBytes, ' ') << "]";
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path list = folder() / "QuestInventory";
        // Clears the previous round's entry, as the four kinds share this path. remove_all also
        // takes a folder, and removes a link without following it.
        std::filesystem::remove_all(list);
        c.make(list);
        world().log().clearCaptured();
        // Quests added in earlier rounds stay in the inventory, so the count starts at 0 and grows
        // by one a round. A refused list must leave it as it is.
        const size_t held = inventory->quests().size();
        inventory->Load();
        EXPECT_EQ(inventory->quests().size(), held);
        EXPECT_TRUE(world().log().contains("read as no quests"));

        const std::string guid = "q-odd-" + std::to_string(n++);
        c.make(folder() / ("Quest_" + guid));
        auto kill = Kill(EEntityID::EnemyTank, 3);
        auto q = NewQuest(guid, {kill});
        inventory->AddQuest(q);
        EXPECT_TRUE(q->isActive);
        EXPECT_EQ(kill->totalKilled, 0);
        EXPECT_TRUE(world().log().contains("the quest starts fresh"));
    }
}

TEST_F(QuestFiles, TheInventoryComesBackAfterARestart) {
    // The content's own quests, through the registry.
    auto registry = SO_Registry::GetInstance(world());
    ASSERT_TRUE(registry);
    auto quest = [&](const std::string& guid) {
        // at() throws for a guid the registry does not list, and the cast gives null for an asset
        // that is no Quest, which the assertion below catches.
        return std::dynamic_pointer_cast<Quest>(registry->registry.at(guid));
    };
    auto landing = quest("q-clear-the-landing");
    auto turret = quest("q-silence-the-turret");
    ASSERT_TRUE(landing && turret);
    inventory->AddQuest(landing);
    inventory->AddQuest(turret);
    inventory->AddQuest(landing);  // twice: left as it was
    EXPECT_EQ(inventory->QuestIds(),
              (std::vector<std::string>{"q-clear-the-landing", "q-silence-the-turret"}));
    feed().onKill.Invoke(EEntityID::EnemyHumanWeak);
    feed().onKill.Invoke(EEntityID::EnemyTurret);
    turret->isComplete = true;
    turret->isClaimed = true;
    inventory->Save();
    // Taken before the next write replaces the list, and compared at the end of the test.
    const std::string saved = ReadFile("QuestInventory");
    // An unknown guid in the list is skipped.
    WriteFile("QuestInventory", R"(["q-clear-the-landing", "q-unknown", "q-silence-the-turret"])");

    // A second rig with its own world and folder stands for the restarted game; it knows the first
    // only through the three copied files.
    QuestRig next;
    for (const char* f :
         {"QuestInventory", "Quest_q-clear-the-landing", "Quest_q-silence-the-turret"})
        std::filesystem::copy_file(folder() / f, next.folder() / f,
                                   std::filesystem::copy_options::overwrite_existing);
    next.inventory->Load();
    ASSERT_EQ(next.inventory->QuestIds(),
              (std::vector<std::string>{"q-clear-the-landing", "q-silence-the-turret"}));
    auto& restored = next.inventory->quests();
    EXPECT_TRUE(restored[0]->isActive);
    auto* kill = dynamic_cast<ObjectiveKillIntEntityID*>(restored[0]->objectives[0].get());
    ASSERT_TRUE(kill);
    EXPECT_EQ(kill->totalKilled, 1);
    EXPECT_TRUE(restored[1]->isClaimed);
    EXPECT_FALSE(restored[1]->isActive);
    // The turret quest is claimed and so not active after the load, which leaves the landing quest
    // as the one active of the two.
    EXPECT_EQ(next.inventory->GetListActiveQuests().size(), 1u);
    EXPECT_TRUE(next.world().log().contains("q-unknown"));
    EXPECT_EQ(nlohmann::json::parse(saved),
              nlohmann::json({"q-clear-the-landing", "q-silence-the-turret"}));
}

TEST_F(QuestFiles, AnInventoryFileThatIsNoListMeansNoQuests) {
    WriteFile("QuestInventory", R"({"q-clear-the-landing": true})");
    inventory->Load();
    EXPECT_TRUE(inventory->quests().empty());
    EXPECT_TRUE(world().log().contains("not a JSON array"));
}

TEST_F(QuestFiles, ErasingTheSaveDataEmptiesTheInventoryAndResetsTheQuests) {
    auto registry = SO_Registry::GetInstance(world());
    auto landing = std::dynamic_pointer_cast<Quest>(registry->registry.at("q-clear-the-landing"));
    inventory->AddQuest(landing);
    feed().onKill.Invoke(EEntityID::EnemyHumanWeak);
    inventory->Save();
    data->DeleteSaveFiles();
    EXPECT_TRUE(inventory->quests().empty());
    EXPECT_FALSE(landing->isActive);
    EXPECT_FALSE(Exists("QuestInventory"));
    EXPECT_FALSE(Exists("Quest_q-clear-the-landing"));
    // Reset quests no longer listen.
    feed().onKill.Invoke(EEntityID::EnemyHumanWeak);
    // The kill above would have made this 1 if the quest still listened.
    auto* kill = dynamic_cast<ObjectiveKillIntEntityID*>(landing->objectives[0].get());
    EXPECT_EQ(kill->totalKilled, 0);
    // Saving an empty inventory still writes a file, holding an empty array, after the erase
    // removed the old one.
    inventory->Save();
    EXPECT_EQ(nlohmann::json::parse(ReadFile("QuestInventory")), nlohmann::json::array());
}

TEST(QuestRegistry, EveryQuestIsListedUnderItsOwnSafeGuid) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;  // key, guid
        const char* error;                                         // nullptr: loads
    } cases[] = {
        {"good", {{"q-a_1", "q-a_1"}, {"Q2", "Q2"}}, nullptr},
        {"a guid that climbs out", {{"../escape", "../escape"}}, "only letters"},
        {"a slash", {{"a/b", "a/b"}}, "only letters"},
        {"a space", {{"a b", "a b"}}, "only letters"},
        {"empty", {{"", ""}}, "only letters"},
        {"listed under another key", {{"q-x", "q-y"}}, "is listed as 'q-x'"},
        // The same guid twice shows as the second entry under a foreign key.
        {"a guid used twice", {{"q-a", "q-a"}, {"q-b", "q-a"}}, "is listed as 'q-b'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder content("quest-content");
        std::filesystem::create_directories(content.path() / "Quests");
        nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
        int n = 0;
        for (auto& [key, guid] : c.entries) {
            // The file names are plain numbered ones, whatever the guid, so a guid such as
            // ../escape reaches the registry's check without touching the paths on disk.
            const std::string path = "Quests/Q" + std::to_string(n++);
            std::ofstream(content.path() / (path + ".json"))
                << nlohmann::json{{"asset", "Quest"}, {"fields", {{"guid", guid}}}}.dump();
            keys.push_back(key);
            values.push_back(path);
        }
        // keyData and valueData run in parallel: the key at an index belongs to the asset path at
        // the same index, written without .json.
        std::ofstream(content.path() / "SO_Registry.json") << nlohmann::json{
            {"asset", "SO_Registry"},
            {"fields",
             {{"registry",
               {{"keyData", keys}, {"valueData", values}}}}}}.dump();
        level_test::LevelWorld w(false, content.path());
        if (!c.error) {
            EXPECT_TRUE(SO_Registry::GetInstance(w.world));
            continue;
        }
        try {
            SO_Registry::GetInstance(w.world);
            ADD_FAILURE() << "loaded";
        } catch (const eng::ContentError& e) {
            // The message must give the reason and also name the asset, so that the entry can be
            // found from it.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("SO_Registry"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace quest_test
