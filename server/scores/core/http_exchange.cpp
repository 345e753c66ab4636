/*
 * Wraps a text in a response: plain answers take a status and gain a final newline, while XML
 * answers keep the default status 200 and content type.
 */
#include "server/scores/core/http_exchange.h"

namespace velmora::scores {

HttpResponse plain_response(int status, std::string text) {
  HttpResponse response;
  response.status = status;
  response.content_type = "text/plain; charset=utf-8";
  response.body = std::make_shared<const std::string>(std::move(text) + "\n");
  return response;
}

HttpResponse xml_response(std::string xml) {
  HttpResponse response;
  response.body = std::make_shared<const std::string>(std::move(xml));
  return response;
}

}  // namespace velmora::scores
