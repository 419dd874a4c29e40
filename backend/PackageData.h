// The reward items handed out by every part of the app that gives chips, gems or borders:
// one item (PackageData) and a bundle of items (ReceivePackage). Plain values read by field
// name.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/QorvexRecord.h"

namespace krvo {

struct PackageData {
    static constexpr const char* CHIP = "CHIP";
    static constexpr const char* GEM = "GEM";
    static const std::vector<std::string>& ALL_TYPE() {
        static const std::vector<std::string> all{CHIP, GEM};
        return all;
    }

    int64_t value = 0;
    std::string type;
    std::string id;  // the item, where the type needs one (a border)

    static constexpr auto Fields() {
        return std::tuple{RecordField("value", &PackageData::value),
                          RecordField("type", &PackageData::type),
                          RecordField("id", &PackageData::id)};
    }
};

struct ReceivePackage {
    std::vector<PackageData> packages;
    std::string type;

    static constexpr auto Fields() {
        return std::tuple{RecordField("packages", &ReceivePackage::packages),
                          RecordField("type", &ReceivePackage::type)};
    }
};

}  // namespace krvo
