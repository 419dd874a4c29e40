// The record of every chip and gem change of an account: one row per change with the balance
// after it, written by whoever changes the balance inside the same database transaction, so a
// change and its row are kept or undone together. Read newest first by the agency history and
// the console. Thread-safe through the database lock; results are copies.
#pragma once

#include <cstdint>
#include <string_view>

#include "devserver/webservice/Database.h"
#include "devserver/webservice/Router.h"

namespace devserver {

class WebServiceStore;

class TransactionLog {
public:
    static constexpr const char* CHIP = "CHIP";
    static constexpr const char* GEM = "GEM";
    // The most rows one page may hold.
    static constexpr int MAX_PAGE_SIZE = 500;

    // One row for a change already applied; type is CHIP or GEM, balance is the one after the
    // change. A change of 0 writes nothing.
    static void Write(Database& db, std::string_view userId, std::string_view type, int64_t balance,
                      int64_t change, std::string_view log);

    // The account's rows, newest first, as records {"id", "userId", "currency",
    // "currencyChange", "type", "log", "when"}: page counts from 0 (a negative one is 0), and
    // pageSize is held to 1..MAX_PAGE_SIZE.
    [[nodiscard]] static Json Page(WebServiceStore& store, std::string_view userId, int page,
                                   int pageSize);
    [[nodiscard]] static Json Page(Database& db, std::string_view userId, int page, int pageSize);
};

}  // namespace devserver
