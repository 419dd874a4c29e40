// The avatar borders each account owns, in the order they were got, with their types. Every
// account owns the first border from its creation. Kept per player among the store's named
// values. Called on the server's I/O thread.
#pragma once

#include <string>
#include <string_view>

#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

class OwnedBorders {
public:
    static constexpr const char* FIRST_BORDER = "border_0";
    static constexpr const char* NORMAL = "NORMAL";

    // Border id to type, oldest first.
    [[nodiscard]] static Json Get(WebServiceStore& store, std::string_view accountId);
    // Adds a border not owned yet; an owned one keeps its place and type.
    static void Add(WebServiceStore& store, std::string_view accountId, const std::string& borderId,
                    const std::string& type);
};

}  // namespace devserver
