// The built-in localisation rows, compiled into the app (LanguageTable.cpp holds them, one row
// a line, in the order LanguageManager::InitLocal adds them). Texts the app shows before any
// language package was fetched. Keys the screens use beyond these come with the backend's
// package; the local backend serves devserver/data/language_package.json.
// Any thread; the rows are static data.
#pragma once

#include <span>

namespace krvo {

class LanguageTable {
public:
    struct Row {
        const char* key;
        const char* vn;
        const char* en;
    };

    [[nodiscard]] static std::span<const Row> Rows();
};

}  // namespace krvo
