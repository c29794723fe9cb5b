#pragma once
// An answer's body compressed for a browser that takes it (Accept-Encoding:
// deflate, the zlib format): the control catalogue, a room's values and
// the app's files shrink to a fraction on a busy venue Wi-Fi.
#include "venue/http_message.h"

namespace kavel::server {

// Compresses `response`'s body in place when `request` accepts deflate and
// the body is text worth compressing; says so in its headers.
void deflateFor(const venue::HttpRequest& request, venue::HttpResponse& response);

}  // namespace kavel::server
