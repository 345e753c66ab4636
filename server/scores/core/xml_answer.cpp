/*
 * Builds an XML document by appending to one string: the constructor writes the declaration and
 * opens the root, finish closes it. Text is escaped on the way in, element names are written as
 * given.
 */
#include "server/scores/core/xml_answer.h"

#include "web/markup_escape.h"

namespace velmora::scores {

void append_xml_text(std::string& out, std::string_view text) { web::append_markup_escaped(out, text); }

void append_element(std::string& out, std::string_view name, std::string_view text) {
  out += '<';
  out += name;
  out += '>';
  append_xml_text(out, text);
  out += "</";
  out += name;
  out += '>';
}

XmlAnswer::XmlAnswer(std::string_view root) : root_(root) {
  body_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<";
  body_ += root_;
  body_ += '>';
}

std::string XmlAnswer::finish() {
  body_ += "</";
  body_ += root_;
  body_ += ">\n";
  // Moves the body out, so an answer can be finished once.
  return std::move(body_);
}

}  // namespace velmora::scores
