/*
 * Turns XML answers with `item` elements into plain values. lee_items parses the text and flattens
 * the items, whatever their depth, into one vector of name and text pairs; the other readers take
 * that vector, or the rows lee_lista makes of it, and never go back to the XML. Numbers pass
 * through lee_numero, and each reader decides whether a bad one becomes 0 or stays nullopt.
 */
#include "accounts/respuesta_puntos.h"

#include <charconv>

#include <pugixml.hpp>

namespace velmora::accounts {
namespace {

Item lee_item(const pugi::xml_node& node) {
  Item item;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    item.campos.emplace_back(child.name(), child.child_value());
  }
  return item;
}

// Depth first, in document order, without recursion: a hostile answer can nest deeply.
void junta_items(const pugi::xml_node& root, std::vector<Item>& out) {
  pugi::xml_node node = root.first_child();
  while (node) {
    if (node.type() == pugi::node_element && std::string_view(node.name()) == "item") out.push_back(lee_item(node));
    // The walk goes down into an `item` as well, so one nested in another is also added on its
    // own, after the outer one.
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling() && node != root) node = node.parent();
    // Back at the root with no sibling left on the way up: the whole tree has been visited.
    if (!node || node == root) break;
    node = node.next_sibling();
  }
}

}  // namespace

std::string_view Item::campo(std::string_view nombre) const {
  for (const auto& [k, v] : campos) {
    if (k == nombre) return v;
  }
  return {};
}

std::optional<std::vector<Item>> lee_items(std::string_view xml) {
  pugi::xml_document doc;
  pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
  if (!ok || !doc.document_element()) return std::nullopt;
  std::vector<Item> items;
  junta_items(doc, items);
  return items;
}

std::optional<std::uint64_t> lee_numero(std::string_view texto) {
  while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\n' || texto.front() == '\t' || texto.front() == '\r'))
    texto.remove_prefix(1);
  while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\n' || texto.back() == '\t' || texto.back() == '\r'))
    texto.remove_suffix(1);
  std::uint64_t n = 0;
  auto [end, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  // The number must fill the trimmed text: "12" gives 12, while "-1", "12a" and a value beyond 64
  // bits give nullopt.
  if (texto.empty() || ec != std::errc{} || end != texto.data() + texto.size()) return std::nullopt;
  return n;
}

LecturaRecord lee_record(const std::vector<Item>& items, std::string_view clave, std::string_view mia) {
  LecturaRecord r;
  if (items.empty()) return r;
  // The first item is taken as the record, so the list has to come best first; nothing here sorts
  // it.
  r.record = lee_numero(items.front().campo("ganadas")).value_or(0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Without the test for an empty key, items lacking the field would match, since campo gives ""
    // for them.
    if (mia.empty() || items[i].campo(clave) != mia) continue;
    r.misganadas = lee_numero(items[i].campo("ganadas")).value_or(0);
    r.posicion = i + 1;
  }
  return r;
}

Resumen lee_resumen(const std::vector<Item>& items) {
  Resumen r;
  if (items.empty()) return r;
  const Item& ultimo = items.back();
  for (int i = 0; i < 5; ++i) {
    // Field names count from 1 and the arrays from 0: i = 0 reads "Ganadas1" and "Posg1", i = 4
    // reads "Ganadas5" and "Posg5".
    std::string n = std::to_string(i + 1);
    r.ganadas[i] = lee_numero(ultimo.campo("Ganadas" + n));
    r.posicion[i] = lee_numero(ultimo.campo("Posg" + n));
  }
  return r;
}

std::optional<DatosApple> lee_datos_apple(const std::vector<Item>& items) {
  if (items.empty()) return std::nullopt;
  return DatosApple{std::string(items.back().campo("nombre")), std::string(items.back().campo("email"))};
}

}  // namespace velmora::accounts

namespace velmora::accounts {

std::vector<FilaRanking> lee_lista(const std::vector<Item>& items) {
  std::vector<FilaRanking> filas;
  filas.reserve(items.size());
  for (const Item& item : items) {
    FilaRanking f;
    f.nombre = item.campo("nombre");
    f.ganadas = lee_numero(item.campo("ganadas")).value_or(0);
    f.photo = item.campo("photo");
    f.idapple = item.campo("idapple");
    f.email = item.campo("email");
    filas.push_back(std::move(f));
  }
  return filas;
}

MiFila busca_mi_fila(const std::vector<FilaRanking>& filas, bool apple, std::string_view mia) {
  MiFila m;
  if (mia.empty()) return m;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    // The loop goes on after a match, so a later row replaces an earlier one: matches at indexes 2
    // and 6 leave miorden at 7.
    if ((apple ? filas[i].idapple : filas[i].email) != mia) continue;
    m.miorden = i + 1;
    m.misganadas = filas[i].ganadas;
  }
  return m;
}

}  // namespace velmora::accounts
