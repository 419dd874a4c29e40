// Reply helpers of the web-service client: the reply test that logs error objects, the two
// deployment switches, and the conversions of reply objects into typed records. Records read
// themselves through nlohmann's from_json (ReadMember helps: case-insensitive names, missing
// members keep their defaults). Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "backend/QorvexResponse.h"
#include "foundation/Error.h"

namespace krvo {

class QorvexHelper {
public:
    template <class T>
    struct Pagination {
        std::vector<T> datas;
        int32_t total = 0;
    };

    // True without "error"; otherwise the error object's JSON goes to the error log.
    static bool IsOke(const QorvexResponse& response);
    static bool IsPreview();
    static bool IsLocal();

    // Throws krvo::Error when the object cannot be read as a T.
    template <class T>
    static T ConvertTo(const QxData& data) {
        try {
            return data.Node().template get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw Error(std::string("QorvexHelper: cannot read the record: ") + e.what());
        }
    }
    template <class T>
    static std::vector<T> ConvertToList(const std::vector<QxData>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        for (const auto& item : list)
            out.push_back(ConvertTo<T>(item));
        return out;
    }
    template <class T>
    static Pagination<T> ConvertPagination(const QxData& data) {
        Pagination<T> page;
        page.datas = ConvertToList<T>(data.GetQxDataList("datas"));
        page.total = data.GetInt("total");
        return page;
    }

    // The member whose name matches case-insensitively, or null.
    static const Json* FindMember(const Json& object, std::string_view name);
    // Reads a member into `out` when present and not null; a wrong kind throws.
    template <class V>
    static void ReadMember(const Json& object, std::string_view name, V& out) {
        if (const Json* m = FindMember(object, name); m && !m->is_null())
            m->get_to(out);
    }
};

}  // namespace krvo
