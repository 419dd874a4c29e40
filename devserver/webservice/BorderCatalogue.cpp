/*
 * Parses the border catalogue from JSON on first use and serves every lookup from that list in
 * memory. Borders fills a function-local static from the file at Path, keeping the entries that
 * pass WellFormed, and Find searches it from the front, so the first of two equal ids wins. A
 * missing or broken file gives an empty list for the rest of the process, and a corrected file
 * needs a restart.
 */
#include "devserver/webservice/BorderCatalogue.h"

#include <fstream>

#include "platform/engine/Log.h"

namespace devserver {
namespace {

// Absent reads as false; present, it must be a bool.
bool Flag(const Json& border, const char* name) {
    return !border.contains(name) || border[name].is_boolean();
}

// Presence is tested before each read, because operator[] on a const Json requires the key to
// exist. A price of 0 passes, -1 does not.
bool WellFormed(const Json& border) {
    return border.is_object() && border.contains("id") && border["id"].is_string() &&
           !border["id"].get<std::string>().empty() && border.contains("borderType") &&
           border["borderType"].is_string() && border.contains("gem") &&
           border["gem"].is_number_integer() && border["gem"].get<int64_t>() >= 0 &&
           Flag(border, "isVip") && Flag(border, "isSell") && Flag(border, "isNew");
}

}  // namespace

std::filesystem::path BorderCatalogue::Path() {
#ifdef KRVO_DEVSERVER_DATA_DIR
    return std::filesystem::path(KRVO_DEVSERVER_DATA_DIR) / "border_catalogue.json";
#else
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" /
           "border_catalogue.json";
#endif
}

const Json& BorderCatalogue::Borders() {
    static const Json borders = [] {
        std::ifstream in(Path(), std::ios::binary);
        // With exceptions off, broken JSON yields a discarded value, which fails is_object below
        // just as the null for an unopened file does.
        Json parsed = in ? Json::parse(in, nullptr, /*allow_exceptions=*/false) : Json();
        Json list = Json::array();
        if (!parsed.is_object() || !parsed.contains("borders") || !parsed["borders"].is_array()) {
            engine::Log::Error("[Devserver] no border catalogue at " + Path().string());
            return list;
        }
        for (const Json& border : parsed["borders"]) {
            if (!WellFormed(border)) {
                engine::Log::Warning("[Devserver] malformed border in the catalogue skipped");
                continue;
            }
            // Only these six members are copied, with absent flags filled in as false.
            list.push_back(Json{{"id", border["id"]},
                                {"borderType", border["borderType"]},
                                {"gem", border["gem"]},
                                {"isVip", border.value("isVip", false)},
                                {"isSell", border.value("isSell", false)},
                                {"isNew", border.value("isNew", false)}});
        }
        return list;
    }();
    return borders;
}

std::optional<Json> BorderCatalogue::Find(std::string_view id) {
    for (const Json& border : Borders())
        if (border["id"].get<std::string>() == id)
            return border;
    return std::nullopt;
}

}  // namespace devserver
