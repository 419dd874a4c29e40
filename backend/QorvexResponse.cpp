/*
 * Picks the optional error and script data views out of a reply at construction; a member that is
 * JSON null counts as present and throws.
 */
#include "backend/QorvexResponse.h"

#include "foundation/Error.h"

namespace krvo {

QorvexResponse::QorvexResponse(QxData reply) : QxData(std::move(reply)) {
    if (const Json* e = Member("error")) {
        if (!e->is_object())
            throw Error("QorvexResponse: \"error\" is not an object");
        _error = Wrap(e);
    }
    if (const Json* s = Member("scriptData")) {
        if (!s->is_object())
            throw Error("QorvexResponse: \"scriptData\" is not an object");
        _scriptData = Wrap(s);
    }
}

}  // namespace krvo
