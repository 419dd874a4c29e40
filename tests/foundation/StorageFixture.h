// A fixture whose preference store and credential key live in a fresh temporary folder, so
// that each test starts from an empty device.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/TempFolder.h"
#include "platform/prefs/CredentialStore.h"
#include "platform/prefs/PreferenceStore.h"

namespace testing_support {

class StorageFixture : public ::testing::Test {
protected:
    StorageFixture() {
        platform::PreferenceStore::UseFile(PrefsFile());
        platform::CredentialStore::UseKeyFile(KeyFile());
    }

    std::filesystem::path PrefsFile() const { return folder / "prefs.sqlite"; }
    std::filesystem::path KeyFile() const { return folder / "credentials.key"; }

    // A restart of the app: both stores are opened again from their files.
    void Restart() {
        platform::PreferenceStore::UseFile(PrefsFile());
        platform::CredentialStore::UseKeyFile(KeyFile());
    }

    // Every byte the preference store keeps on disk (main file and write-ahead log).
    std::string RawPrefsBytes() const {
        std::string bytes;
        for (const char* suffix : {"", "-wal", "-journal"}) {
            std::ifstream in(PrefsFile().string() + suffix, std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return bytes;
    }

    TempFolder folder;
};

}  // namespace testing_support
