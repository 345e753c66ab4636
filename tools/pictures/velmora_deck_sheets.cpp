// velmora-deck-sheets DIR: draws, offscreen and with no display, one sheet
// per deck design (all 40 faces and the back) and a sample table, as
// deck-0.png, deck-1.png, deck-2.png and table.png in DIR. Also run by
// `velmora --render-sheets DIR`.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "platform/display/rectangle_shape.h"
#include "platform/display/text_field.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/sdl_library.h"
#include "rules/carta_nombre.h"
#include "table/card_geometry.h"
#include "table/table_screen.h"
#include "tools/pictures/picture_folder.h"
#include "tools/tool_command_line.h"

namespace velmora::tools {

namespace {

using platform::Color;
using platform::Library;
using platform::Rect;
using platform::Stage;

// Deck sheet grid: one suit per row, ten ranks across, the back on a last row.
// Each card has its name under it and its picture number on a second line.
constexpr double kCell = 128, kRowHeight = 196, kMargin = 20, kTitle = 46;
// 20 * 2 + 128 * 10 = 1320 wide.
constexpr double kSheetWidth = kMargin * 2 + kCell * 10;
// Four suit rows and one for the back: 46 + 20 + 196 * 5 = 1046 high.
constexpr double kSheetHeight = kTitle + kMargin + kRowHeight * 5;
const Color kFelt = Color::rgb(0x1b6a3a);

// The text is centred inside a box of the given width, so callers position the left edge of that
// box and not the middle of the text. The field is returned without being on a stage.
std::shared_ptr<platform::TextField> caption(const std::string& text, double size, double width) {
  auto field = std::make_shared<platform::TextField>();
  field->set_text(text);
  field->set_font_size(size);
  field->set_color(Color::rgb(0xf3ecd8));
  field->set_align(platform::TextAlign::Center);
  field->set_box_width(width);
  return field;
}

// Gives null, with nothing added, when the library has no "carta" clip. `picture` is the frame of
// that clip to show, not a card number from 1 to 40.
std::shared_ptr<platform::Clip> add_card(Stage& stage, const Library& library, int picture,
                                         const table::Placement& p) {
  auto card = library.create_clip("carta");
  if (!card) return nullptr;
  card->show_frame(picture);
  card->set_position(p.x, p.y);
  card->set_rotation(p.rotation);
  card->set_scale(p.scale);
  stage.add_child(card);
  return card;
}

void build_deck_sheet(Stage& stage, const Library& library, int style) {
  auto title = caption("Baraja " + std::to_string(style), 28, kSheetWidth);
  title->set_position(0, 8);
  stage.add_child(title);
  for (int n = 1; n <= 41; ++n) {
    // Card 14 lands in row 1, column 3, so x = 20 + 128 * 3 + 64 = 468 and y = 46 + 20 + 196 =
    // 262. Number 41 stands for the back and goes to row 4, column 0.
    int row = n <= 40 ? (n - 1) / 10 : 4, col = n <= 40 ? (n - 1) % 10 : 0;
    double x = kMargin + kCell * col + kCell / 2, y = kTitle + kMargin + kRowHeight * row;
    int picture = n <= 40 ? table::face_picture(n, style) : table::back_picture(style);
    add_card(stage, library, picture, {x, y, 0, 1.0});
    // Only 1 to 40 are cards with a name; 41 must not reach `cartas`.
    std::string label = n <= 40 ? escoba::nombrecarta(escoba::cartas(n)) : "reverso";
    auto name = caption(label, 11, kCell - 4);
    // The box is 4 narrower than the cell and starts 2 further in, which keeps neighbouring names
    // apart. The number line starts 15 lower, and the next row of cards 30 below that.
    name->set_position(x - kCell / 2 + 2, y + 151);
    stage.add_child(name);
    auto number = caption("(" + std::to_string(picture) + ")", 10, kCell);
    number->set_color(Color::rgb(0xb9d3bf));
    number->set_position(x - kCell / 2, y + 166);
    stage.add_child(number);
  }
}

void add_table_cards(Stage& stage, const Library& library) {
  // These three and the five on the table are all different numbers, as they would be in a game
  // played with one deck.
  const int hand[3] = {7, 18, 30};
  for (int k = 0; k < 3; ++k) add_card(stage, library, table::face_picture(hand[k], 0), table::hand_slot(1, k));
  for (int seat = 2; seat <= 4; ++seat)
    for (int k = 0; k < 3; ++k) add_card(stage, library, table::back_picture(0), table::hand_slot(seat, k));
  const int on_table[5] = {1, 15, 24, 38, 10};
  std::shared_ptr<platform::Clip> last;
  for (int k = 0; k < 5; ++k)
    last = add_card(stage, library, table::face_picture(on_table[k], 0),
                    table::table_slot(table::TableLayout::two_columns, k));
  // The three backs of each pile get the same placement, so they cover one another exactly.
  for (int seat = 1; seat <= 4; ++seat)
    for (int i = 0; i < 3; ++i) add_card(stage, library, table::kPileBackPicture, table::pile_place(seat));
  if (last) {  // a selection border round the last table card, the fixed 80 x 112 box
    // A card's x is its middle and its y its top edge, hence the 40 taken off x only. With the
    // card at x = 200 the box runs from 161.6 to 241.6.
    Rect box{last->x() - 40 + 1.6, last->y(), 80, 112};
    stage.add_child(std::make_shared<platform::RectangleShape>(box, Color::rgb(0xff0000), 6));
  }
}

// The table screen of a 4-seat game with its seat boxes, the human to play.
void build_table_sample(Stage& stage, const Library& library, table::TableScreen& screen) {
  // Seat 1 shows one escoba, seat 3 two and the others none, so the sample covers each of these
  // counts.
  for (int seat = 1; seat <= 4; ++seat) {
    table::SeatBox& box = screen.cuadroap(seat);
    box.object()->set_visible(true);
    box.avatar().rellena(seat == 1 ? "JUG 1" : "JUG " + std::to_string(seat), seat == 1 ? "yo" : "pc");
    box.set_escobas(seat == 3 ? 2 : seat == 1 ? 1 : 0);
  }
  screen.cuadroap(1).start_turn();
  screen.muestrabaraja(0);
  add_table_cards(stage, library);
}

// Makes a renderer for each picture because the deck sheets and the table differ in size and
// scale. False covers both a renderer that did not start and a file that was not written; either
// way the reason is printed.
bool write(platform::sdl::RenderResources& resources, Stage& stage, double scale,
           const std::filesystem::path& file) {
  platform::sdl::OffscreenRenderer out(resources, stage.stage_width(), stage.stage_height(), scale);
  out.set_background(kFelt);
  std::string error = out.ok() ? out.render_to_png(stage, file) : out.error();
  if (!error.empty()) std::cerr << file.string() << ": " << error << "\n";
  else std::cout << "wrote " << file.string() << "\n";
  return error.empty();
}

// Exit status: 0 when every picture was written.
int render_sheets(const std::filesystem::path& dir) {
  platform::sdl::SdlLibrary sdl(false);
  if (!sdl.ok()) return std::cerr << "SDL: " << sdl.error() << "\n", 1;
  if (!make_picture_folder("velmora-deck-sheets", dir)) return 1;
  Library library(Library::default_asset_root());
  // Library problems are only reported: they neither stop the drawing nor change the exit status
  // by themselves.
  for (const auto& problem : library.load_all()) std::cerr << "library: " << problem << "\n";
  platform::sdl::RenderResources resources(library.asset_root());
  bool ok = true;
  for (int style = 0; style < 3; ++style) {
    platform::HeadlessStage sheet({}, {kSheetWidth, kSheetHeight});
    // The stage keeps a pointer into `resources`, which is declared earlier and so outlives each
    // stage.
    sheet.stage.set_text_measurer(&resources.fonts);
    build_deck_sheet(sheet.stage, library, style);
    // `write` stands to the left of `&&` so that it still runs after an earlier failure. With the
    // operands swapped, one bad sheet would skip all the later pictures.
    ok = write(resources, sheet.stage, 1.0, dir / ("deck-" + std::to_string(style) + ".png")) && ok;
  }
  platform::HeadlessStage table;
  table.stage.set_text_measurer(&resources.fonts);
  // The 4 seats here have to match the loops to 4 in `build_table_sample` and `add_table_cards`.
  table::TableScreen screen(table.stage, library, 4, "JUG 1", "yo");
  build_table_sample(table.stage, library, screen);
  ok = write(resources, table.stage, 2.0, dir / "table.png") && ok;
  return ok ? 0 : 1;
}

}  // namespace

}  // namespace velmora::tools

int main(int argc, char** argv) {
  CLI::App app{"Draws the sheets of the three deck designs and a sample table, offscreen.", "velmora-deck-sheets"};
  std::string dir;
  velmora::tools::add_picture_folder(app, dir, "deck-0.png, deck-1.png, deck-2.png and table.png");
  // A refused command line or a request for help ends here, before any folder is made.
  if (const auto code = velmora::tools::refuse_or_help(app, argc, argv)) return *code;
  return velmora::tools::with_output_checked(app, velmora::tools::render_sheets(dir));
}
