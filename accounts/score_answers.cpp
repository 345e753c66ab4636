/*
 * Parses the score server's XML answers in two ways, both through carga and cada_item. read_items
 * copies the items into general name and text pairs, from which the record, summary and profile
 * readers pick their fields; read_ranking_rows fills its rows during the walk, and find_own_row
 * then searches them. The results own their strings, so they outlive the parsed document.
 */
#include "accounts/score_answers.h"

#include <charconv>

#include <pugixml.hpp>

namespace velmora::accounts {
namespace {

Item read_item(const pugi::xml_node& node) {
  Item item;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    // A child without text is kept with "", so campo's answer does not tell it from an absent one.
    item.campos.emplace_back(child.name(), child.child_value());
  }
  return item;
}

// Every `item` depth first, in document order, without recursion: a hostile
// answer can nest deeply.
template <class Fn>
void cada_item(const pugi::xml_node& root, Fn&& fn) {
  pugi::xml_node node = root.first_child();
  while (node) {
    // Called before going down, so an `item` comes ahead of those nested in it, which are reported
    // too.
    if (node.type() == pugi::node_element && std::string_view(node.name()) == "item") fn(node);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling() && node != root) node = node.parent();
    // The climb reached the root without finding another sibling, so the walk is over.
    if (!node || node == root) break;
    node = node.next_sibling();
  }
}

// Escapes and CDATA as any XML reader; no line-end rewriting, nothing else.
constexpr unsigned kOpciones = pugi::parse_minimal | pugi::parse_escapes | pugi::parse_cdata;

bool carga(pugi::xml_document& doc, std::string_view xml) {
  // pugixml parses its own copy here, so `xml` need not outlive the call.
  return doc.load_buffer(xml.data(), xml.size(), kOpciones) && doc.document_element();
}

// A missing child is a null node in pugixml and reads as "". The view points into the document and
// must be copied before that goes.
std::string_view hijo(const pugi::xml_node& item, const char* nombre) { return item.child(nombre).child_value(); }

}  // namespace

std::string_view Item::campo(std::string_view nombre) const {
  for (const auto& [k, v] : campos) {
    if (k == nombre) return v;
  }
  return {};
}


std::optional<std::vector<Item>> read_items(std::string_view xml) {
  pugi::xml_document doc;
  if (!carga(doc, xml)) return std::nullopt;
  std::vector<Item> items;
  cada_item(doc, [&](const pugi::xml_node& n) { items.push_back(read_item(n)); });
  return items;
}

std::optional<std::vector<RankingRow>> read_ranking_rows(std::string_view xml) {
  pugi::xml_document doc;
  if (!carga(doc, xml)) return std::nullopt;
  std::vector<RankingRow> filas;
  cada_item(doc, [&](const pugi::xml_node& n) {
    // The values follow the order of RankingRow's members; swapping two of the text fields would
    // still compile.
    filas.push_back({std::string(hijo(n, "nombre")), read_count(hijo(n, "ganadas")).value_or(0),
                     std::string(hijo(n, "photo")), std::string(hijo(n, "idapple")), std::string(hijo(n, "email"))});
  });
  return filas;
}

std::optional<std::uint64_t> read_count(std::string_view texto) {
  while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\n' || texto.front() == '\t' || texto.front() == '\r'))
    texto.remove_prefix(1);
  while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\n' || texto.back() == '\t' || texto.back() == '\r'))
    texto.remove_suffix(1);
  std::uint64_t n = 0;
  auto [end, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  // Text left over after the digits is refused, and so are a sign and overflow: " 7 " gives 7,
  // "7.5" and "+7" give nullopt.
  if (texto.empty() || ec != std::errc{} || end != texto.data() + texto.size()) return std::nullopt;
  return n;
}

RecordStanding read_record_standing(const std::vector<Item>& items, std::string_view clave, std::string_view mia) {
  RecordStanding r;
  if (items.empty()) return r;
  // An unreadable count makes the record 0, while an empty list leaves it without a value. The
  // first item counts as the best; the order is the server's.
  r.record = read_count(items.front().campo("ganadas")).value_or(0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A player without a key is never looked up: "" would equal the missing field of some item.
    if (mia.empty() || items[i].campo(clave) != mia) continue;
    r.misganadas = read_count(items[i].campo("ganadas")).value_or(0);
    r.posicion = i + 1;
  }
  return r;
}

Summary read_summary(const std::vector<Item>& items) {
  Summary r;
  if (items.empty()) return r;
  const Item& ultimo = items.back();
  for (int i = 0; i < 5; ++i) {
    std::string n = std::to_string(i + 1);
    // Unlike the record, an unreadable count stays nullopt here, so "null" and 0 remain different.
    r.ganadas[i] = read_count(ultimo.campo("Ganadas" + n));
    r.posicion[i] = read_count(ultimo.campo("Posg" + n));
  }
  return r;
}

std::optional<AppleProfile> read_apple_profile(const std::vector<Item>& items) {
  if (items.empty()) return std::nullopt;
  // An item lacking these fields still gives a profile, with empty texts.
  return AppleProfile{std::string(items.back().campo("nombre")), std::string(items.back().campo("email"))};
}

OwnRow find_own_row(const std::vector<RankingRow>& filas, bool apple, std::string_view mia) {
  OwnRow m;
  if (mia.empty()) return m;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    // Only the field of the chosen account is compared. With matches at indexes 0 and 3 the later
    // one stays: miorden 4 and that row's count.
    if ((apple ? filas[i].idapple : filas[i].email) != mia) continue;
    m.miorden = i + 1;
    m.misganadas = filas[i].ganadas;
  }
  return m;
}

}  // namespace velmora::accounts
