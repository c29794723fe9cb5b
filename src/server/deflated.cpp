#include "server/deflated.h"

#include <QByteArray>

namespace kavel::server {

namespace {

// Below this a compressed body saves less than its headers cost.
constexpr std::size_t kSmallestWorthIt = 1024;

bool isText(const std::string& type) {
  return type.starts_with("text/") || type.starts_with("application/json") ||
         type.starts_with("image/svg+xml");
}

}  // namespace

void deflateFor(const venue::HttpRequest& request, venue::HttpResponse& response) {
  if (response.body.size() < kSmallestWorthIt || !isText(response.contentType)) return;
  if (!venue::acceptsEncoding(request.header("accept-encoding"), "deflate")) return;
  // qCompress writes the length in four bytes, then the zlib stream.
  const QByteArray zlib = qCompress(QByteArray::fromStdString(response.body)).mid(4);
  response.body = zlib.toStdString();
  response.headers.push_back({"Content-Encoding", "deflate"});
  response.headers.push_back({"Vary", "Accept-Encoding"});
}

}  // namespace kavel::server
