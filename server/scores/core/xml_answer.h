#pragma once
// The XML answers: a root element holding `item` elements whose children
// carry the values the app reads. Text is escaped; values are already checked
// UTF-8 when they reach here.

#include <string>
#include <string_view>

namespace velmora::scores {

void append_xml_text(std::string& out, std::string_view text);
// <name>text</name>
void append_element(std::string& out, std::string_view name, std::string_view text);

class XmlAnswer {
 public:
  explicit XmlAnswer(std::string_view root);
  void open_item() { body_ += "<item>"; }
  void close_item() { body_ += "</item>"; }
  void add(std::string_view name, std::string_view text) { append_element(body_, name, text); }
  std::string finish();

 private:
  std::string root_;
  std::string body_;
};

}  // namespace velmora::scores
