/*
 * Exercises the preference store against a real file in a temporary folder, together with the
 * lookup and creation of the data folder. Most durability tests write through one store object,
 * let it go out of scope and read through a second object on the same path, so a value kept only
 * in memory fails them. The kill test goes further and puts the writer and the reader in processes
 * of their own. The data folder tests change environment variables of the whole test process, so
 * their fixture records the old values first and puts them back afterwards.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/engine/Error.h"
#include "platform/engine/Log.h"
#include "platform/prefs/DataFolder.h"

using platform::PreferenceStore;
using testing_support::TempFolder;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order. Nothing is created at this path, so a test begins without a store file.
    std::filesystem::path file = folder / "prefs.sqlite";
};

TEST_F(PreferenceStoreTest, MissingKeysGiveTheFallbackOfEachKind) {
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", -7), -7);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetString("absent", "x"), "x");
    EXPECT_FALSE(store.HasKey("absent"));
}

class PreferenceStoreIntTest : public PreferenceStoreTest,
                               public ::testing::WithParamInterface<int32_t> {};

TEST_P(PreferenceStoreIntTest, IntegersSurviveReopeningExactly) {
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.SetInt("n", GetParam()));
    }
    PreferenceStore reopened(file);
    // The fallback 12345 is none of the parameters. With the default fallback of 0, the case 0
    // would pass even if the value had been lost.
    EXPECT_EQ(reopened.GetInt("n", 12345), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Edges, PreferenceStoreIntTest,
                         ::testing::Values(0, 1, -1, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));

class PreferenceStoreFloatTest : public PreferenceStoreTest,
                                 public ::testing::WithParamInterface<float> {};

TEST_P(PreferenceStoreFloatTest, FloatsSurviveReopeningBitForBit) {
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.SetFloat("f", GetParam()));
    }
    PreferenceStore reopened(file);
    // Compared with == and no tolerance, so 0.1f coming back as a neighbouring float fails. The
    // fallback 99.0f is not among the parameters.
    EXPECT_EQ(reopened.GetFloat("f", 99.0f), GetParam());
}

// 1e-38f lies just below the smallest normal float, about 1.18e-38, and denorm_min is the smallest
// positive float of all. Flushing subnormal values to zero on the way would fail both.
INSTANTIATE_TEST_SUITE_P(Edges, PreferenceStoreFloatTest,
                         ::testing::Values(0.0f, 0.1f, -3.75f, 1e-38f,
                                           std::numeric_limits<float>::max(),
                                           std::numeric_limits<float>::denorm_min()));

class PreferenceStoreStringTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<std::string> {};

TEST_P(PreferenceStoreStringTest, StringsSurviveReopeningByteForByte) {
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.SetString("s", GetParam()));
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("s", "fallback"), GetParam());
    EXPECT_TRUE(reopened.HasKey("s"));
}

// The explicit length 10 counts the NUL: 3 + 1 + 6 characters. Without it the string would end at
// the NUL and only "nul" would be tested. The quote and SQL text must come back as plain data, and
// the bytes ff and fe cannot occur in valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Edges, PreferenceStoreStringTest,
    ::testing::Values(std::string(), std::string("plain"), std::string("Tiếng Việt có dấu"),
                      std::string("nul\0inside", 10), std::string("'; DROP TABLE prefs; --"),
                      std::string(100000, 'z'), std::string("\xff\xfe not utf-8")));

TEST_F(PreferenceStoreTest, KeysAreExactByteStrings) {
    PreferenceStore store(file);
    store.SetInt("Key", 1);
    store.SetInt("key", 2);
    // The length 3 keeps the NUL and the letter after it, so this key and the next differ only
    // past the NUL. If keys were cut there, both would become "k": the second write would replace
    // the first, and HasKey("k") below would be true.
    store.SetInt(std::string("k\0a", 3), 3);
    store.SetInt(std::string("k\0b", 3), 4);
    store.SetInt("", 5);
    EXPECT_EQ(store.GetInt("Key"), 1);
    EXPECT_EQ(store.GetInt("key"), 2);
    EXPECT_EQ(store.GetInt(std::string("k\0a", 3)), 3);
    EXPECT_EQ(store.GetInt(std::string("k\0b", 3)), 4);
    EXPECT_EQ(store.GetInt(""), 5);
    EXPECT_FALSE(store.HasKey("k"));
}

TEST_F(PreferenceStoreTest, AWriteReplacesAValueOfAnotherKind) {
    PreferenceStore store(file);
    store.SetString("k", "text");
    store.SetInt("k", 42);
    // Getting 42 and not the fallback 0 shows that the integer took the place of the text, since a
    // value of another kind would give the fallback.
    EXPECT_EQ(store.GetInt("k"), 42);
    store.SetFloat("k", 1.5f);
    EXPECT_EQ(store.GetFloat("k"), 1.5f);
}

// One row of the mismatch table. The captureless lambdas convert to these plain function pointers.
// Both functions must use the key "k", because the test body looks for that key in the log and in
// the store.
struct ForeignRead {
    const char* name;
    void (*write)(PreferenceStore&);
    void (*check)(PreferenceStore&);
};

class PreferenceStoreForeignTest : public PreferenceStoreTest,
                                   public ::testing::WithParamInterface<ForeignRead> {};

TEST_P(PreferenceStoreForeignTest, AReadOfAnotherKindGivesTheFallbackAndALogLine) {
    PreferenceStore store(file);
    GetParam().write(store);
    // Created after the write, so the expected line has to come from the read.
    engine::LogCapture log;
    GetParam().check(store);
    EXPECT_TRUE(log.Contains("key 'k' holds")) << GetParam().name;
    EXPECT_TRUE(store.HasKey("k"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceStoreForeignTest,
    ::testing::Values(
        ForeignRead{"string read as int", [](PreferenceStore& s) { s.SetString("k", "12"); },
                    [](PreferenceStore& s) {
                        // The text "12" could be parsed as a number, yet the fallback 7 is
                        // expected: kinds are not converted, even where the value would fit. The
                        // float 1.0f read as an int behaves the same way.
                        EXPECT_EQ(s.GetInt("k", 7), 7);
                    }},
        ForeignRead{"int read as string", [](PreferenceStore& s) { s.SetInt("k", 12); },
                    [](PreferenceStore& s) {
                        EXPECT_EQ(s.GetString("k", "d"), "d");
                    }},
        ForeignRead{"float read as int", [](PreferenceStore& s) { s.SetFloat("k", 1.0f); },
                    [](PreferenceStore& s) {
                        EXPECT_EQ(s.GetInt("k", 3), 3);
                    }},
        ForeignRead{"int read as float", [](PreferenceStore& s) { s.SetInt("k", 1); },
                    [](PreferenceStore& s) {
                        EXPECT_EQ(s.GetFloat("k", 0.5f), 0.5f);
                    }}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "string read as int"
        // becomes "string_read_as_int".
        std::string name = info.param.name;
        for (char& c : name) {
            // isalnum is undefined for negative values other than EOF, which a plain char can
            // hold; hence the cast.
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

TEST_F(PreferenceStoreTest, DeletesAreDurableAndLeaveOtherKeys) {
    {
        PreferenceStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        EXPECT_TRUE(store.DeleteKey("a"));
        // Deleting a key that does not exist counts as success.
        EXPECT_TRUE(store.DeleteKey("never there"));
    }
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        EXPECT_TRUE(store.DeleteAll());
    }
    // The third opening shows that DeleteAll reached the file, and that the emptied store still
    // takes writes.
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("b"));
    store.SetInt("c", 3);
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(PreferenceStoreTest, AFileThatIsNotAStoreIsMovedAsideAndAFreshStoreStarts) {
    {
        // The inner scope closes the stream, so all 8192 bytes are in the file before the store
        // opens it.
        std::ofstream junk(file, std::ios::binary);
        junk << std::string(8192, 'j');
    }
    // Must exist before the store, because the message is logged while the constructor opens the
    // file.
    engine::LogCapture log;
    PreferenceStore store(file);
    EXPECT_TRUE(log.Contains("is not a preference store"));
    // The unreadable file is kept under its old name with ".corrupt" added, not deleted.
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite.corrupt"));
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_TRUE(store.SetInt("a", 1));
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotHoldTheFileIsAClearError) {
    // The folder "missing" is never created. The constructor is expected to throw and not to
    // create the parent folder itself.
    EXPECT_THROW(PreferenceStore(folder / "missing" / "prefs.sqlite"), engine::Error);
}

TEST_F(PreferenceStoreTest, TheProcessWideStoreCanBePointedAtAFile) {
    PreferenceStore::UseFile(file);
    PreferenceStore::Instance().SetString("k", "v");
    EXPECT_EQ(PreferenceStore::Instance().File(), file);
    PreferenceStore::Instance().Save();
    // Opened while the process-wide store still exists, so the value must already be in the file
    // and not wait for that store to close.
    PreferenceStore other(file);
    EXPECT_EQ(other.GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, WritesFromSeveralThreadsAreAllKept) {
    PreferenceStore store(file);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run. The store is
        // captured by reference and outlives them, as they are joined below.
        writers.emplace_back([&store, t] {
            for (int i = 0; i < 25; ++i) {
                // Thread 3 at i = 24 stores 324 under "t3_24". With i below 25, the values of two
                // threads never overlap, so a mixed-up write shows as a wrong number.
                store.SetInt("t" + std::to_string(t) + "_" + std::to_string(i), t * 100 + i);
            }
        });
    }
    // Joining comes before the check so that all 100 writes have returned, and because destroying
    // a thread that is still joinable ends the process.
    for (auto& writer : writers)
        writer.join();
    PreferenceStore reopened(file);
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 25; ++i) {
            // The fallback -1 is outside the written range 0 to 324; a fallback of 0 would hide
            // the loss of "t0_0".
            EXPECT_EQ(reopened.GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1),
                      t * 100 + i);
        }
    }
}

// A child process writes settings, acknowledging each one only after the call returned, and is
// killed with SIGKILL without any chance to close the store. A second, new process must read
// every acknowledged value back.
TEST_F(PreferenceStoreTest, EveryWriteSurvivesTheWriterBeingKilled) {
    constexpr int kWrites = 60;
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(acks[0]);
        PreferenceStore store(file);
        for (int i = 0; i < kWrites; ++i) {
            std::string key = "key" + std::to_string(i);
            // The kinds rotate with i: 0 stores the integer -7, 1 stores 0.125f and 2 stores
            // "value 2". Dividing by 8 is exact in binary, so the reader can compare floats with
            // ==.
            bool ok = (i % 3 == 0)   ? store.SetInt(key, i * 1000 - 7)
                      : (i % 3 == 1) ? store.SetFloat(key, static_cast<float>(i) / 8.0f)
                                     : store.SetString(key, "value " + std::to_string(i));
            char ack = ok ? 'y' : 'n';
            // _exit leaves at once, without running destructors or the exit handlers the child
            // inherited from the test program.
            if (write(acks[1], &ack, 1) != 1)
                _exit(3);
        }
        store.DeleteKey("key0");
        char done = 'd';
        // This byte follows the return of DeleteKey, so the parent cannot send the kill before the
        // deletion is done.
        if (write(acks[1], &done, 1) != 1)
            _exit(3);
        for (;;)
            pause();  // never closes the store
    }
    // The parent has to drop its own copy of the write end. Otherwise read would block for good,
    // and not report end of file, if the child ended early.
    close(acks[1]);
    int received = 0;
    char ack = 0;
    // Expects 61 bytes, 60 for the writes and one for the deletion; end of file or an error stops
    // it sooner, and the count check below then fails.
    while (received < kWrites + 1 && read(acks[0], &ack, 1) == 1) {
        ASSERT_NE(ack, 'n') << "write " << received << " failed in the child";
        ++received;
    }
    close(acks[0]);
    ASSERT_EQ(received, kWrites + 1);
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    // Confirms that the child died from a signal. Had it exited by itself, the test would say
    // nothing about sudden death.
    ASSERT_TRUE(WIFSIGNALED(status));

    pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        PreferenceStore store(file);
        // key0 was written and then deleted, so finding it counts as an error, and the loop below
        // begins at 1.
        int bad = store.HasKey("key0") ? 1 : 0;
        for (int i = 1; i < kWrites; ++i) {
            std::string key = "key" + std::to_string(i);
            bool same = (i % 3 == 0)   ? store.GetInt(key, -1) == i * 1000 - 7
                        : (i % 3 == 1) ? store.GetFloat(key, -1.0f) == static_cast<float>(i) / 8.0f
                                       : store.GetString(key) == "value " + std::to_string(i);
            if (!same)
                ++bad;
        }
        // The verdict travels in the exit status, because a failed expectation recorded in the
        // child would not reach the parent's test result.
        _exit(bad == 0 ? 0 : 10);
    }
    waitpid(reader, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "values lost after SIGKILL";
}

// Saves the three variables before each test and restores them afterwards, also when an assertion
// ended the test early. An empty optional marks a variable that was not set, so that it is removed
// again and not left as an empty string.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"KRVO_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied because the pointer from getenv may become invalid once setenv
            // changes the variable.
            _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (auto& [name, value] : _saved) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

// One environment and the path it must give; a null pointer means that the variable is unset.
struct FolderCase {
    const char* dataDir;
    const char* xdg;
    const char* home;
    const char* expected;
};

class DataFolderPathTest : public DataFolderTest,
                           public ::testing::WithParamInterface<FolderCase> {};

TEST_P(DataFolderPathTest, PrecedenceOfTheEnvironment) {
    auto set = [](const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    set("KRVO_DATA_DIR", GetParam().dataDir);
    set("XDG_DATA_HOME", GetParam().xdg);
    set("HOME", GetParam().home);
    EXPECT_EQ(platform::DataFolder::Path(), std::filesystem::path(GetParam().expected));
}

// KRVO_DATA_DIR wins and is used as it stands: "/d" gives "/d". XDG_DATA_HOME gets "krvo"
// appended, so "/x" gives "/x/krvo". With both unset, HOME "/h" leads to "/h/.local/share/krvo".
INSTANTIATE_TEST_SUITE_P(Cases, DataFolderPathTest,
                         ::testing::Values(FolderCase{"/d", "/x", "/h", "/d"},
                                           FolderCase{nullptr, "/x", "/h", "/x/krvo"},
                                           FolderCase{"", "/x", "/h", "/x/krvo"},
                                           FolderCase{nullptr, nullptr, "/h",
                                                      "/h/.local/share/krvo"},
                                           FolderCase{"", "", "/h", "/h/.local/share/krvo"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(DataFolderTest, EnsureMakesAPrivateFolder) {
    TempFolder root;
    // Neither "a" nor "b" exists yet, so the missing parent has to be created too.
    auto made = platform::DataFolder::Ensure(root / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(made));
    auto perms = std::filesystem::status(made).permissions();
    // The mask keeps only the group and other bits; the owner's own rights are not checked.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    std::ofstream(root / "file") << "x";
    // A regular file already occupies the path, which must be an error and not be taken for the
    // folder.
    EXPECT_THROW(platform::DataFolder::Ensure(root / "file"), engine::Error);
}

}  // namespace
