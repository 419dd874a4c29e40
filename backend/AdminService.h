// A declared service class without members; the staff console talks to the backend through
// its own requests.
#pragma once

namespace krvo {

class AdminService {};

}  // namespace krvo
