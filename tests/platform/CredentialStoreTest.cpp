/*
 * Seals secrets to text, opens them again, and checks that a bad key file or a damaged value ends
 * in a CredentialError. The stores are often temporaries, one to seal and another to open, so the
 * key file on disk is what links them. That file does not exist until the first Seal makes it, so
 * a test that needs one either seals something first or writes the file itself. The refusal tests
 * then change one thing, such as mode, size or content, and look at the error.
 */
#include "platform/prefs/CredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "TempFolder.h"

using platform::CredentialError;
using platform::CredentialStore;
using testing_support::TempFolder;

namespace {

class CredentialStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared after folder because its initialiser uses folder. It is only a path: nothing is on
    // disk yet.
    std::filesystem::path keyFile = folder / "credentials.key";

    // Returns the error text, or "no error", which holds none of the required phrases, so a search
    // for one fails when nothing was thrown. Other exception types pass through and fail the test.
    static std::string Message(const std::function<void()>& action) {
        try {
            action();
        } catch (const CredentialError& error) {
            return error.what();
        }
        return "no error";
    }
};

class CredentialRoundTripTest : public CredentialStoreTest,
                                public ::testing::WithParamInterface<std::string> {};

TEST_P(CredentialRoundTripTest, ASealedSecretOpensInANewStoreWithTheSameKeyFile) {
    std::string sealed = CredentialStore(keyFile).Seal(GetParam());
    EXPECT_TRUE(CredentialStore::IsSealed(sealed));
    // size() counts bytes: the Vietnamese value has 8 letters and spaces but 12 bytes, so it is
    // checked, while the values of 0, 1 and 3 bytes are not.
    if (GetParam().size() >= 8) {  // a shorter text can turn up in base64 by chance
        EXPECT_EQ(sealed.find(GetParam()), std::string::npos);
    }
    EXPECT_EQ(CredentialStore(keyFile).Unseal(sealed), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Secrets, CredentialRoundTripTest,
                         ::testing::Values(std::string(), std::string("p"),
                                           std::string("hunter2-Secret!"), std::string("mật khẩu"),
                                           std::string("a\0b", 3), std::string(5000, 'q')));

TEST_F(CredentialStoreTest, TheKeyFileIsMadeOnceAndPrivate) {
    CredentialStore store(keyFile);
    // Constructing a store leaves the disk alone; the Seal below makes the file.
    EXPECT_FALSE(std::filesystem::exists(keyFile));
    std::string first = store.Seal("one");
    struct stat info {};
    ASSERT_EQ(stat(keyFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    std::string second = CredentialStore(keyFile).Seal("one");
    EXPECT_NE(first, second) << "each seal draws a fresh nonce";
    // The first store opens what the second sealed, so the second must have used the existing key
    // and not made its own.
    EXPECT_EQ(store.Unseal(second), "one");
}

TEST_F(CredentialStoreTest, AKeyFileOpenToOthersIsRefused) {
    std::string sealed = CredentialStore(keyFile).Seal("secret");
    // Each mode gives group or others at least one right; the last is 0707. A new store is used
    // for every attempt, so the result cannot rest on a key read under an earlier mode.
    for (mode_t mode : {0644, 0640, 0604, 0660, 0700 | 0007}) {
        ASSERT_EQ(chmod(keyFile.c_str(), mode), 0);
        std::string message = Message([&] { (void)CredentialStore(keyFile).Unseal(sealed); });
        EXPECT_NE(message.find("must be 0600"), std::string::npos) << std::oct << mode;
        EXPECT_EQ(message.find("secret"), std::string::npos);
        message = Message([&] { (void)CredentialStore(keyFile).Seal("x"); });
        EXPECT_NE(message.find("must be 0600"), std::string::npos) << std::oct << mode;
    }
    // Fewer rights than 0600 are accepted, since the owner can still read the key.
    ASSERT_EQ(chmod(keyFile.c_str(), 0400), 0);
    EXPECT_EQ(CredentialStore(keyFile).Unseal(sealed), "secret");
}

TEST_F(CredentialStoreTest, AnotherKeyDoesNotOpenTheValue) {
    std::string sealed = CredentialStore(keyFile).Seal("secret");
    // Without the removal the next Seal would reuse the old key; without that Seal, Unseal would
    // fail on a missing file instead.
    std::filesystem::remove(keyFile);
    (void)CredentialStore(keyFile).Seal("other");  // a new random key
    std::string message = Message([&] { (void)CredentialStore(keyFile).Unseal(sealed); });
    EXPECT_NE(message.find("does not open with this key"), std::string::npos) << message;
}

TEST_F(CredentialStoreTest, AMissingKeyFileIsAnErrorOnOpenAndIsNotRemade) {
    std::string sealed = CredentialStore(keyFile).Seal("secret");
    std::filesystem::remove(keyFile);
    std::string message = Message([&] { (void)CredentialStore(keyFile).Unseal(sealed); });
    EXPECT_NE(message.find("cannot open the key file"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(keyFile));
}

TEST_F(CredentialStoreTest, AKeyFileOfTheWrongSizeIsRefused) {
    for (size_t size : {0u, 31u, 33u, 64u}) {
        std::filesystem::remove(keyFile);
        std::ofstream(keyFile, std::ios::binary) << std::string(size, 'k');
        // Sets the accepted mode so that size is the only ground for refusal. The temporary stream
        // above has already closed the file.
        chmod(keyFile.c_str(), 0600);
        std::string message = Message([&] { (void)CredentialStore(keyFile).Seal("x"); });
        EXPECT_NE(message.find("not a 256-bit key"), std::string::npos) << size;
    }
}

TEST_F(CredentialStoreTest, ASymlinkInPlaceOfTheKeyFileIsRefused) {
    std::string sealed = CredentialStore(keyFile).Seal("secret");
    // The target keeps the right key and mode, so only the link itself can cause the refusal.
    std::filesystem::rename(keyFile, folder / "real.key");
    std::filesystem::create_symlink(folder / "real.key", keyFile);
    EXPECT_THROW((void)CredentialStore(keyFile).Unseal(sealed), CredentialError);
}

TEST_F(CredentialStoreTest, DamagedValuesAreRefused) {
    CredentialStore store(keyFile);
    std::string sealed = store.Seal("secret");
    std::string flipped = sealed;
    // Fifth from the end lies before any base64 padding, so a data character changes. The choice
    // of A or B makes sure it differs from the old one.
    flipped[flipped.size() - 5] = flipped[flipped.size() - 5] == 'A' ? 'B' : 'A';
    for (const std::string& bad :
         {std::string("secret"), std::string("sealed:v1:"), std::string("sealed:v1:!!!!"),
          std::string("sealed:v1:QUJD"), sealed.substr(0, sealed.size() - 4), flipped}) {
        EXPECT_THROW((void)store.Unseal(bad), CredentialError) << bad;
    }
}

TEST_F(CredentialStoreTest, OnlySealedTextIsRecognisedAsSealed) {
    EXPECT_FALSE(CredentialStore::IsSealed(""));
    EXPECT_FALSE(CredentialStore::IsSealed("password"));
    EXPECT_FALSE(CredentialStore::IsSealed("sealed:v2:abcd"));
    EXPECT_TRUE(CredentialStore::IsSealed(CredentialStore(keyFile).Seal("")));
}

}  // namespace
